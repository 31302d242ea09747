// In-app purchases: products, the store state and its request rules, the
// "not available" store of this platform, and answers a back end posts.
#include "Files/IAP/IAP_Main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Files/Function/Function_DataStructures.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Json.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Support/Support_Async.h"
#include "support/BuiltinTestUtil.h"

namespace iap_test {

struct SSeenEvent {
    int subtype;
    std::string type, status, product, index, consumed;
};
std::vector<SSeenEvent> g_Events;

std::string IapTest_Value(int32_t map, const char* key)
{
    TestValue v;
    CallBuiltin("ds_map_find_value", v, {map, key});
    if (v->IsReal()) return std::to_string(static_cast<int>(v->real));
    if (v->IsString()) return v->str != nullptr ? v->str : "";
    return "-";
}

void IapTest_Observe(int subtype, int32_t map)
{
    g_Events.push_back(SSeenEvent{subtype, IapTest_Value(map, "type"), IapTest_Value(map, "status"),
                                  IapTest_Value(map, "product"), IapTest_Value(map, "index"),
                                  IapTest_Value(map, "consumed")});
}

class IapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IAP_ResetForTest();
        RegisterIAPFunctions();
        RegisterDSFunctions();
        Json_OfferBuiltins();
        g_Events.clear();
        Async_SetEventObserver(IapTest_Observe);
        errorPath = ::testing::TempDir() + "iap_error_" + std::to_string(::getpid()) + ".txt";
        std::remove(errorPath.c_str());
        savedError = g_OutputFileName;
        g_OutputFileName = const_cast<char*>(errorPath.c_str());
    }
    void TearDown() override
    {
        g_OutputFileName = savedError;
        std::remove(errorPath.c_str());
        Async_SetEventObserver(nullptr);
        IAP_ResetForTest();
    }
    std::string ErrorLines() const
    {
        std::ifstream in(errorPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A list of two product maps, "coins" priced 0.99 and "gems".
    int32_t TwoProducts()
    {
        const int32_t list = static_cast<int32_t>(CallReal("ds_list_create", {}));
        for (const char* id : {"coins", "gems"}) {
            const int32_t map = static_cast<int32_t>(CallReal("ds_map_create", {}));
            TestValue r;
            CallBuiltin("ds_map_add", r, {map, "id", id});
            CallBuiltin("ds_map_add", r, {map, "price", 0.99});
            CallBuiltin("ds_list_add", r, {list, map});
        }
        return list;
    }

    BuiltinTableScope table;
    std::string errorPath;
    char* savedError = nullptr;
};

TEST_F(IapTest, BeforeActivationNothingCanBeBought)
{
    EXPECT_EQ(CallReal("iap_status", {}), -2.0);
    EXPECT_EQ(CallReal("iap_acquire", {"coins", ""}), -1.0);
    EXPECT_EQ(ErrorLines(), "BILLING(R): Error, product coins does not exist\n");
    EXPECT_TRUE(ReportSeenDuring([] { CallReal("iap_acquire", {3, ""}); })
                    .Contains("Illegal argument to iap_acquire() - product_id must be a string"));
    EXPECT_EQ(CallReal("iap_is_purchased", {"coins"}), 0.0);
}

TEST_F(IapTest, ActivationFindsNoStoreInTheNextAsynchronousStage)
{
    const int32_t list = TwoProducts();
    TestValue r;
    CallBuiltin("iap_activate", r, {list});
    EXPECT_EQ(CallReal("iap_status", {}), 0.0);
    EXPECT_EQ(CallReal("iap_store_status", {}), 0.0);
    IAP_DispatchQueuedEvents();
    EXPECT_EQ(CallReal("iap_status", {}), -1.0);
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].subtype, 66);
    EXPECT_EQ(g_Events[0].type, "0");
    EXPECT_EQ(g_Events[0].status, "-1");
    EXPECT_GE(IAP_GetDataMap(), 0);   // iap_data keeps the id of the event's map
    IAP_DispatchQueuedEvents();
    EXPECT_EQ(g_Events.size(), 1u);

    // Both products were declared, in order.
    const int32_t ids = static_cast<int32_t>(CallReal("ds_list_create", {}));
    CallBuiltin("iap_enumerate_products", r, {ids});
    EXPECT_EQ(CallReal("ds_list_size", {ids}), 2.0);
    EXPECT_EQ(CallText("ds_list_find_value", {ids, 1}), "gems");

    // A declared product gets a purchase record; the request is refused.
    EXPECT_EQ(CallReal("iap_acquire", {"gems", "payload"}), 0.0);
    EXPECT_EQ(CallReal("iap_acquire", {"gems", "payload"}), 1.0);
    EXPECT_NE(ErrorLines().find("BILLING: Request ignored; Store is not available\n"), std::string::npos);
    EXPECT_EQ(CallReal("iap_is_purchased", {"gems"}), 0.0);

    // Details of an unverified product: "verified" 0 and the price as text.
    const int32_t details = static_cast<int32_t>(CallReal("ds_map_create", {}));
    EXPECT_EQ(CallReal("iap_product_details", {"coins", details}), 1.0);
    EXPECT_EQ(CallText("ds_map_find_value", {details, "price"}), "0.99");
    EXPECT_EQ(CallReal("ds_map_find_value", {details, "verified"}), 0.0);
    EXPECT_EQ(CallReal("iap_product_details", {"nothing", details}), 0.0);
    EXPECT_EQ(CallReal("iap_purchase_details", {1, details}), 1.0);
    EXPECT_EQ(CallText("ds_map_find_value", {details, "product"}), "gems");
    EXPECT_EQ(CallReal("ds_map_find_value", {details, "status"}), -2.0);
}

TEST_F(IapTest, AJsonTextDeclaresProductsByItsKeys)
{
    TestValue r;
    CallBuiltin("iap_activate", r, {R"({"sword": {"title": "Sword", "price": "1.50"}, "shield": {}})"});
    const int32_t details = static_cast<int32_t>(CallReal("ds_map_create", {}));
    EXPECT_EQ(CallReal("iap_product_details", {"sword", details}), 1.0);
    EXPECT_EQ(CallText("ds_map_find_value", {details, "title"}), "Sword");
    EXPECT_EQ(CallText("ds_map_find_value", {details, "price"}), "1.50");
    EXPECT_EQ(CallReal("iap_product_details", {"shield", details}), 1.0);
}

TEST_F(IapTest, PostedAnswersRunOneDeferredRequestEach)
{
    TestValue r;
    CallBuiltin("iap_activate", r, {TwoProducts()});
    // While the store activates, requests wait.
    CallBuiltin("iap_consume", r, {"coins"});
    CallBuiltin("iap_restore_all", r, {});
    EXPECT_EQ(ErrorLines(), "BILLING: Request deferred, store isn't available right now\n"
                            "BILLING: Request deferred, store isn't available right now\n");

    // A back end that then finds its store: the first deferred request runs.
    IAP_PostActivateAnswer(0);
    IAP_DispatchQueuedEvents();
    ASSERT_EQ(g_Events.size(), 2u);
    EXPECT_EQ(g_Events[1].status, "0");
    EXPECT_EQ(CallReal("iap_status", {}), 2.0);   // the consume request is in progress
    EXPECT_NE(ErrorLines().find("BILLING: Executing deferred request=2\n"), std::string::npos);

    IAP_PostAnswer(IAP_ANSWER_CONSUME, R"({"productId": "coins", "token": "t", "consumed": "TRUE"})");
    IAP_DispatchQueuedEvents();
    ASSERT_EQ(g_Events.size(), 3u);
    EXPECT_EQ(g_Events[2].product, "coins");
    EXPECT_EQ(g_Events[2].consumed, "1");
    EXPECT_EQ(CallReal("iap_status", {}), 3.0);   // then the restore
    EXPECT_NE(ErrorLines().find("BILLING: Executing deferred request=4\n"), std::string::npos);
    IAP_PostAnswer(IAP_ANSWER_RESTORE, nullptr);
    IAP_DispatchQueuedEvents();
    EXPECT_EQ(CallReal("iap_status", {}), 1.0);

    // A purchase: the store's answer fills the record it names.
    EXPECT_EQ(CallReal("iap_acquire", {"gems", "p"}), 0.0);
    EXPECT_EQ(CallReal("iap_status", {}), 2.0);
    IAP_PostAnswer(IAP_ANSWER_PURCHASE, R"({"productId": "GEMS", "orderId": "o1", "purchaseState": 0,
                                            "purchaseToken": "tok", "purchaseIndex": 0, "response": 7})");
    IAP_DispatchQueuedEvents();
    EXPECT_EQ(g_Events.back().index, "0");
    EXPECT_EQ(CallReal("iap_is_purchased", {"GEMS"}), 1.0);
    EXPECT_EQ(CallReal("iap_status", {}), 1.0);

    // Consuming it invalidates the purchase.
    IAP_PostAnswer(IAP_ANSWER_CONSUME, R"({"productId": "GEMS", "token": "tok", "consumed": "true"})");
    IAP_DispatchQueuedEvents();
    EXPECT_NE(ErrorLines().find("BILLING(R): Product GEMS has been consumed\nBILLING(R): Invalidating purchase 0\n"),
              std::string::npos);
    EXPECT_EQ(CallReal("iap_is_purchased", {"GEMS"}), 0.0);
    EXPECT_EQ(CallReal("iap_purchase_details", {0, 0}), 0.0);

    // Product data verifies a product.
    IAP_PostAnswer(IAP_ANSWER_PRODUCT, R"({"productId": "coins", "title": "Coins", "price": "1.00"})");
    IAP_DispatchQueuedEvents();
    EXPECT_EQ(g_Events.back().product, "coins");
    EXPECT_EQ(g_Events.back().index, "0");
    const int32_t details = static_cast<int32_t>(CallReal("ds_map_create", {}));
    CallReal("iap_product_details", {0, details});
    EXPECT_EQ(CallReal("ds_map_find_value", {details, "verified"}), 1.0);
    EXPECT_EQ(CallText("ds_map_find_value", {details, "title"}), "Coins");
}

TEST_F(IapTest, TheDeprecatedRoutinesEndTheGame)
{
    const SeenReport seen = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("iap_event_queue", r, {});
    });
    EXPECT_EQ(seen.text, "IAP routine has been deprecated");
    EXPECT_TRUE(seen.fatal);
}

} // namespace iap_test
