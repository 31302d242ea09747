// In-app purchases: the product and purchase tables, the store state, the
// request rules (run now, defer until the store is ready, or refuse), the
// back end's answers and their dispatch as purchase events, and the iap_*
// built-ins.
//
// Requests and answers are maps. A request map: {"type" 0 activate, 1
// purchase ("product", "payload", "purchaseIndex"), 2 consume ("product"),
// 3 product details ("product"), 4 restore}. An answer map: {"type" 0
// activation ("status"), 1 product data, 2 purchase, 3 consume, 4 restore},
// the data answers with "json", the handle of a parsed JSON object in the
// handle table. A map in a queue has no id; it gets one only while its event
// runs.
#include "Files/IAP/IAP_Main.h"

#include <json-c/json.h>
#include <strings.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Json.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Run/Run_Event.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsTable.h"

namespace {

using OptText = std::optional<std::string>;

struct SStoreProduct {
    OptText id, title, description, price, type;
    bool verified = false;
};

struct SStorePurchase {
    OptText orderId, productId, receipt, token, payload;
    int32_t response = 0;
    int32_t time = 0;
    int32_t state = -2;
};

std::vector<SStoreProduct> g_IapProducts;
std::vector<std::unique_ptr<SStorePurchase>> g_IapPurchases;   // null: an empty cell
int32_t g_IapState = IAP_STATE_NOT_ACTIVATED;
int32_t g_IapDataMap = -1;
std::deque<CDS_HashMap*> g_IapDeferred;

// Shared with back ends that post from other threads ("comsiapevents").
std::mutex g_IapEventLock;
std::deque<CDS_HashMap*> g_IapEvents;
std::map<int32_t, json_object*> g_IapJsonHandles;
int32_t g_IapNextJsonHandle = 1;

// ---- Maps -------------------------------------------------------------------------------------

// A string key for a lookup (released by the caller).
struct SIapKey {
    explicit SIapKey(const char* text) { ScriptValue_SetString(&value, text); }
    ~SIapKey() { ScriptValue_Release(&value); }
    SIapKey(const SIapKey&) = delete;
    SIapKey& operator=(const SIapKey&) = delete;
    ScriptValue value;
};

void IapMap_SetReal(CDS_HashMap* map, const char* key, double real)
{
    SIapKey k(key);
    ScriptValue v;
    ScriptValue_SetReal(&v, real);
    map->Set(&k.value, &v);
}

void IapMap_SetText(CDS_HashMap* map, const char* key, const char* text)
{
    SIapKey k(key);
    ScriptValue v;
    ScriptValue_SetString(&v, text != nullptr ? text : "");
    map->Set(&k.value, &v);
    ScriptValue_Release(&v);
}

const ScriptValue* IapMap_Get(const CDS_HashMap* map, const char* key)
{
    SIapKey k(key);
    const SDsMapEntry* e = map->Find(&k.value);
    return e != nullptr ? &e->value : nullptr;
}

bool IapMap_Real(const CDS_HashMap* map, const char* key, double* out)
{
    const ScriptValue* v = IapMap_Get(map, key);
    if (v == nullptr || !v->IsReal()) return false;
    *out = v->real;
    return true;
}

void IapMap_Remove(CDS_HashMap* map, const char* key)
{
    SIapKey k(key);
    map->Delete(&k.value);
}

int32_t IapMap_Type(const CDS_HashMap* map)
{
    double type = -1;
    return IapMap_Real(map, "type", &type) ? Real_ToInt32(type) : -1;
}

// ---- Records ----------------------------------------------------------------------------------

bool IapText_EqualNoCase(const OptText& a, const OptText& b)
{
    return a && b && strcasecmp(a->c_str(), b->c_str()) == 0;
}

// A JSON member's text (members named ignoring case), or none when it is
// missing or no text.
OptText IapJson_Text(json_object* object, const char* name)
{
    json_object_object_foreach(object, key, value)
    {
        if (strcasecmp(key, name) == 0)
            return json_object_is_type(value, json_type_string) ? OptText(json_object_get_string(value)) : OptText();
    }
    return OptText();
}

json_object* IapJson_Member(json_object* object, const char* name)
{
    json_object_object_foreach(object, key, value)
    {
        if (strcasecmp(key, name) == 0) return value;
    }
    return nullptr;
}

SStoreProduct IapProduct_ReadJson(json_object* object)
{
    SStoreProduct p;
    p.id = IapJson_Text(object, "productId");
    p.title = IapJson_Text(object, "title");
    p.price = IapJson_Text(object, "price");
    p.description = IapJson_Text(object, "description");
    p.type = IapJson_Text(object, "type");
    return p;
}

// The purchase and its "purchaseIndex" (-1 when absent).
int32_t IapPurchase_ReadJson(json_object* object, SStorePurchase* p)
{
    p->orderId = IapJson_Text(object, "orderId");
    p->productId = IapJson_Text(object, "productId");
    if (json_object* v = IapJson_Member(object, "purchaseState")) p->state = json_object_get_int(v);
    if (json_object* v = IapJson_Member(object, "purchaseTime")) p->time = Real_ToInt32(json_object_get_double(v));
    p->token = IapJson_Text(object, "purchaseToken");
    if (json_object* v = IapJson_Member(object, "response")) p->response = json_object_get_int(v);
    p->payload = IapJson_Text(object, "developerPayload");
    p->receipt = IapJson_Text(object, "receipt");
    json_object* index = IapJson_Member(object, "purchaseIndex");
    return index != nullptr ? json_object_get_int(index) : -1;
}

OptText IapDsMap_Text(const CDS_HashMap* map, const char* key)
{
    const ScriptValue* v = IapMap_Get(map, key);
    if (v == nullptr || !v->IsString()) return OptText();
    return OptText(v->str != nullptr ? v->str : "");
}

void IapProduct_ReadMap(SStoreProduct* p, int32_t mapId)
{
    const CDS_HashMap* map = DsMap_Get(mapId);
    if (map == nullptr) return;
    if (OptText t = IapDsMap_Text(map, "id")) p->id = t;
    if (OptText t = IapDsMap_Text(map, "title")) p->title = t;
    if (OptText t = IapDsMap_Text(map, "description")) p->description = t;
    if (const ScriptValue* price = IapMap_Get(map, "price")) {
        if (price->IsReal()) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f", price->real);
            p->price = std::string(text);
        } else if (price->IsString()) {
            p->price = std::string(price->str != nullptr ? price->str : "");
        }
    }
    if (IapMap_Get(map, "type") != nullptr)
        p->type = IapDsMap_Text(map, "type");
    else if (IapMap_Get(map, "itemType") != nullptr)
        p->type = IapDsMap_Text(map, "itemType");
}

void IapProduct_WriteMap(const SStoreProduct& p, int32_t mapId)
{
    CDS_HashMap* map = DsMap_Lookup(mapId);
    if (map == nullptr) return;
    map->Clear();
    const std::pair<const char*, const OptText*> fields[] = {
        {"id", &p.id}, {"title", &p.title}, {"description", &p.description}, {"price", &p.price}, {"type", &p.type}};
    for (const auto& [key, text] : fields)
        if (*text) IapMap_SetText(map, key, (*text)->c_str());
    IapMap_SetReal(map, "verified", p.verified ? 1.0 : 0.0);
}

void IapPurchase_WriteMap(const SStorePurchase& p, int32_t mapId)
{
    CDS_HashMap* map = DsMap_Lookup(mapId);
    if (map == nullptr) return;
    map->Clear();
    const std::pair<const char*, const OptText*> fields[] = {{"product", &p.productId},
                                                             {"order", &p.orderId},
                                                             {"receipt", &p.receipt},
                                                             {"payload", &p.payload},
                                                             {"token", &p.token}};
    for (const auto& [key, text] : fields) IapMap_SetText(map, key, *text ? (*text)->c_str() : "");
    IapMap_SetReal(map, "status", p.state);
    IapMap_SetReal(map, "time", p.time);
    IapMap_SetReal(map, "response", p.response);
}

int32_t Iap_FindProductById(const std::string& id)
{
    for (size_t i = 0; i < g_IapProducts.size(); ++i)
        if (g_IapProducts[i].id && *g_IapProducts[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

// A product by index (rounded) or by id text, -1 for none.
int32_t Iap_FindProduct(const ScriptValue* v)
{
    if (v->IsReal()) {
        const int32_t i = Real_RoundToInt32(v->real);
        return i >= 0 && i < static_cast<int32_t>(g_IapProducts.size()) ? i : -1;
    }
    if (v->IsString()) return Iap_FindProductById(v->str != nullptr ? v->str : "");
    return -1;
}

// A purchase by index (rounded) or by order id text, -1 for none.
int32_t Iap_FindPurchase(const ScriptValue* v)
{
    if (v->IsReal()) {
        const int32_t i = Real_RoundToInt32(v->real);
        return i >= 0 && i < static_cast<int32_t>(g_IapPurchases.size()) ? i : -1;
    }
    if (v->IsString()) {
        const std::string order = v->str != nullptr ? v->str : "";
        for (size_t i = 0; i < g_IapPurchases.size(); ++i)
            if (g_IapPurchases[i] && g_IapPurchases[i]->orderId && *g_IapPurchases[i]->orderId == order)
                return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Iap_FindPurchased(const std::string& productId)
{
    for (size_t i = 0; i < g_IapPurchases.size(); ++i) {
        const SStorePurchase* p = g_IapPurchases[i].get();
        if (p != nullptr && p->productId && *p->productId == productId && p->state == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

// A new purchase record in the first empty cell, else appended.
int32_t Iap_NewPurchase()
{
    for (size_t i = 0; i < g_IapPurchases.size(); ++i) {
        if (!g_IapPurchases[i]) {
            g_IapPurchases[i] = std::make_unique<SStorePurchase>();
            return static_cast<int32_t>(i);
        }
    }
    g_IapPurchases.push_back(std::make_unique<SStorePurchase>());
    return static_cast<int32_t>(g_IapPurchases.size() - 1);
}

// ---- The store back end (no store on this platform) ----------------------------------------

void IAP_StoreActivate()
{
    IAP_PostActivateAnswer(-1);
}

// ---- Requests ---------------------------------------------------------------------------------

CDS_HashMap* Iap_Request(int32_t type)
{
    CDS_HashMap* map = new CDS_HashMap();
    IapMap_SetReal(map, "type", type);
    return map;
}

void Iap_Execute(CDS_HashMap* request)
{
    switch (IapMap_Type(request)) {
    case 0:
        g_IapState = IAP_STATE_ACTIVATING;
        IAP_StoreActivate();
        break;
    case 1:
    case 2:
    case 3: g_IapState = IAP_STATE_REQUEST; break;   // the store hooks do nothing here
    case 4: g_IapState = IAP_STATE_RESTORING; break;
    default: g_IapState = IAP_STATE_AVAILABLE; break;
    }
    DsMap_DeleteObject(request);
}

void Iap_Defer(CDS_HashMap* request)
{
    ErrorConsole.Output("BILLING: Request deferred, store isn't available right now\n");
    g_IapDeferred.push_back(request);
}

void Iap_SubmitActivate(CDS_HashMap* request)
{
    switch (g_IapState) {
    case IAP_STATE_NOT_ACTIVATED:
    case IAP_STATE_UNAVAILABLE: Iap_Execute(request); return;
    case IAP_STATE_ACTIVATING:
    case IAP_STATE_REQUEST: Iap_Defer(request); return;
    case IAP_STATE_AVAILABLE: ErrorConsole.Output("BILLING: Activate request ignored; Store has already loaded\n"); break;
    default: break;
    }
    DsMap_DeleteObject(request);
}

void Iap_Submit(CDS_HashMap* request)
{
    switch (g_IapState) {
    case IAP_STATE_ACTIVATING:
    case IAP_STATE_REQUEST: Iap_Defer(request); return;
    case IAP_STATE_AVAILABLE: Iap_Execute(request); return;
    case IAP_STATE_NOT_ACTIVATED:
    case IAP_STATE_UNAVAILABLE: ErrorConsole.Output("BILLING: Request ignored; Store is not available\n"); break;
    default: break;
    }
    DsMap_DeleteObject(request);
}

// ---- Answers ----------------------------------------------------------------------------------

// Takes the JSON object an answer names out of the handle table (the caller
// releases it); null when the answer names none or an unknown handle.
json_object* Iap_TakeJson(CDS_HashMap* answer, bool* unknown)
{
    double handle = 0;
    *unknown = false;
    if (!IapMap_Real(answer, "json", &handle)) return nullptr;
    IapMap_Remove(answer, "json");
    std::lock_guard<std::mutex> lock(g_IapEventLock);
    const auto found = g_IapJsonHandles.find(Real_ToInt32(handle));
    if (found == g_IapJsonHandles.end()) {
        *unknown = true;
        return nullptr;
    }
    json_object* object = found->second;
    g_IapJsonHandles.erase(found);
    return object;
}

void Iap_OnProductData(CDS_HashMap* answer, json_object* object)
{
    SStoreProduct read = object != nullptr ? IapProduct_ReadJson(object) : SStoreProduct{};
    int32_t index = -1;
    if (read.id) {
        index = Iap_FindProductById(*read.id);
        if (index < 0) {
            g_IapProducts.emplace_back();
            index = static_cast<int32_t>(g_IapProducts.size() - 1);
        }
        read.verified = true;
        g_IapProducts[static_cast<size_t>(index)] = read;
        IapMap_SetText(answer, "product", read.id->c_str());
    }
    IapMap_SetReal(answer, "index", index);
}

void Iap_OnPurchase(CDS_HashMap* answer, json_object* object)
{
    SStorePurchase read;
    const int32_t p = object != nullptr ? IapPurchase_ReadJson(object, &read) : -1;
    int32_t index = p;
    if (read.productId) {
        const bool same = p >= 0 && p < static_cast<int32_t>(g_IapPurchases.size()) && g_IapPurchases[size_t(p)] &&
                          IapText_EqualNoCase(g_IapPurchases[size_t(p)]->productId, read.productId);
        if (!same) {
            index = -1;
            if (read.orderId) {
                ScriptValue order;
                ScriptValue_SetString(&order, read.orderId->c_str());
                index = Iap_FindPurchase(&order);
                ScriptValue_Release(&order);
            }
            if (index < 0) index = Iap_FindPurchased(*read.productId);
            if (index < 0) index = Iap_NewPurchase();
        }
        if (!g_IapPurchases[size_t(index)]) g_IapPurchases[size_t(index)] = std::make_unique<SStorePurchase>();
        *g_IapPurchases[size_t(index)] = read;
    }
    IapMap_SetReal(answer, "index", index);
    IapMap_SetReal(answer, "response", read.response);
}

void Iap_OnConsume(CDS_HashMap* answer, json_object* object)
{
    const OptText product = object != nullptr ? IapJson_Text(object, "productId") : OptText();
    const OptText token = object != nullptr ? IapJson_Text(object, "token") : OptText();
    const OptText consumedText = object != nullptr ? IapJson_Text(object, "consumed") : OptText();
    const bool consumed = consumedText && strcasecmp(consumedText->c_str(), "true") == 0;
    if (product && consumed) {
        ErrorConsole.Output("BILLING(R): Product %s has been consumed\n", product->c_str());
        for (size_t i = 0; i < g_IapPurchases.size(); ++i) {
            SStorePurchase* p = g_IapPurchases[i].get();
            if (p != nullptr && p->productId == product && p->token == token) {
                ErrorConsole.Output("BILLING(R): Invalidating purchase %d\n", static_cast<int>(i));
                g_IapPurchases[i].reset();
            }
        }
    }
    if (product) IapMap_SetText(answer, "product", product->c_str());
    IapMap_SetReal(answer, "consumed", consumed ? 1.0 : 0.0);
}

// The store is ready: one deferred request runs.
void Iap_StoreReady()
{
    g_IapState = IAP_STATE_AVAILABLE;
    if (g_IapDeferred.empty()) return;
    CDS_HashMap* request = g_IapDeferred.front();
    g_IapDeferred.pop_front();
    ErrorConsole.Output("BILLING: Executing deferred request=%d\n", IapMap_Type(request));
    Iap_Execute(request);
}

// Processes one answer; false when it named JSON data that is not (or no
// longer) in the handle table, and is dropped.
bool Iap_HandleAnswer(CDS_HashMap* answer)
{
    const int32_t type = IapMap_Type(answer);
    bool unknown = false;
    json_object* object = Iap_TakeJson(answer, &unknown);
    if (unknown) {
        ErrorConsole.Output("BILLING(R): Answer dropped; its data is unknown\n");
        return false;
    }
    switch (type) {
    case IAP_ANSWER_ACTIVATION: {
        double status = 0;
        IapMap_Real(answer, "status", &status);
        if (status != 0)
            g_IapState = IAP_STATE_UNAVAILABLE;
        else
            Iap_StoreReady();
        break;
    }
    case IAP_ANSWER_PRODUCT:
        Iap_OnProductData(answer, object);
        if (g_IapState != IAP_STATE_ACTIVATING) Iap_StoreReady();
        break;
    case IAP_ANSWER_PURCHASE:
        Iap_OnPurchase(answer, object);
        if (g_IapState != IAP_STATE_ACTIVATING && g_IapState != IAP_STATE_RESTORING) Iap_StoreReady();
        break;
    case IAP_ANSWER_CONSUME:
        Iap_OnConsume(answer, object);
        Iap_StoreReady();
        break;
    case IAP_ANSWER_RESTORE: Iap_StoreReady(); break;
    default: break;
    }
    if (object != nullptr) json_object_put(object);
    return true;
}

void Iap_PostMap(CDS_HashMap* map)
{
    std::lock_guard<std::mutex> lock(g_IapEventLock);
    g_IapEvents.push_back(map);
}

// ---- Built-ins --------------------------------------------------------------------------------

#define IAP_BUILTIN(name)                                                                                  \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

// Products from a ds_list of product maps, or from a JSON text whose keys
// are product ids and whose values are product maps.
void Iap_AddProducts(const ScriptValue* products)
{
    if (products->IsReal()) {
        const CDS_List* list = DsList_Get(Ds_RoundId(products->real));
        for (int32_t i = 0; list != nullptr && i < list->Size(); ++i) {
            const ScriptValue* v = list->At(i);
            if (!v->IsReal() || !(v->real >= 0)) continue;
            g_IapProducts.emplace_back();
            IapProduct_ReadMap(&g_IapProducts.back(), Ds_RoundId(v->real));
        }
    } else if (products->IsString() && products->str != nullptr) {
        const int32_t top = Json_DecodeToMap(products->str, -1);
        CDS_HashMap* map = DsMap_Get(top);
        if (map == nullptr) return;
        for (const ScriptValue* key = map->FindFirst(); key != nullptr; key = map->FindNext(key)) {
            g_IapProducts.emplace_back();
            SStoreProduct& p = g_IapProducts.back();
            if (key->IsString()) p.id = std::string(key->str != nullptr ? key->str : "");
            const SDsMapEntry* e = map->Find(key);
            if (e != nullptr && (e->value.Kind() == KIND_REAL) && e->value.real >= 0)
                IapProduct_ReadMap(&p, Ds_RoundId(e->value.real));
        }
        map->Clear();
        DsMap_DestroyId(top);
    }
}

IAP_BUILTIN(iap_activate)
{
    if (argc < 1) return;
    Iap_AddProducts(&args[0]);
    Iap_SubmitActivate(Iap_Request(0));
}

IAP_BUILTIN(iap_status)
{
    ScriptValue_SetReal(result, g_IapState);
}

// The product id argument of acquire and consume; null after its error, or
// after the not-found line.
const char* Iap_ProductArgument(const ScriptValue* args, const char* name)
{
    if (!args[0].IsString()) {
        std::string text = std::string("Illegal argument to ") + name + "() - product_id must be a string";
        CodeError_ReportRuntime(text.c_str(), false);
        return nullptr;
    }
    const char* id = args[0].str != nullptr ? args[0].str : "";
    if (Iap_FindProductById(id) < 0) {
        ErrorConsole.Output("BILLING(R): Error, product %s does not exist\n", id);
        return nullptr;
    }
    return id;
}

IAP_BUILTIN(iap_acquire)
{
    ScriptValue_SetReal(result, -1.0);
    if (!Vurl_CheckCount(argc, 2)) return;
    const char* id = Iap_ProductArgument(args, "iap_acquire");
    if (id == nullptr) return;
    const int32_t index = Iap_NewPurchase();
    g_IapPurchases[size_t(index)]->productId = std::string(id);
    const char* payload = args[1].IsString() && args[1].str != nullptr ? args[1].str : "";
    CDS_HashMap* request = Iap_Request(1);
    IapMap_SetText(request, "product", id);
    IapMap_SetText(request, "payload", payload);
    IapMap_SetReal(request, "purchaseIndex", index);
    Iap_Submit(request);
    ScriptValue_SetReal(result, index);
}

IAP_BUILTIN(iap_consume)
{
    ScriptValue_SetReal(result, 0.0);
    if (!Vurl_CheckCount(argc, 1)) return;
    const char* id = Iap_ProductArgument(args, "iap_consume");
    if (id == nullptr) return;
    CDS_HashMap* request = Iap_Request(2);
    IapMap_SetText(request, "product", id);
    Iap_Submit(request);
}

IAP_BUILTIN(iap_is_purchased)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc < 1 || !args[0].IsString()) return;
    ScriptValue_SetReal(result, Iap_FindPurchased(args[0].str != nullptr ? args[0].str : "") >= 0 ? 1.0 : 0.0);
}

IAP_BUILTIN(iap_enumerate_products)
{
    if (argc < 1) return;
    CDS_List* list = DsList_Lookup(Ds_RoundId(Arg_GetReal(args, 0)));
    if (list == nullptr) return;
    for (const SStoreProduct& p : g_IapProducts) {
        ScriptValue id;
        ScriptValue_SetString(&id, p.id ? p.id->c_str() : "");
        list->Add(&id);
        ScriptValue_Release(&id);
    }
}

IAP_BUILTIN(iap_restore_all)
{
    Iap_Submit(Iap_Request(4));
}

IAP_BUILTIN(iap_product_details)
{
    ScriptValue_SetReal(result, 0.0);
    if (!Vurl_CheckCount(argc, 2)) return;
    const int32_t index = Iap_FindProduct(&args[0]);
    if (index < 0) return;
    SStoreProduct& p = g_IapProducts[size_t(index)];
    if (!p.verified) {
        CDS_HashMap* request = Iap_Request(3);
        IapMap_SetText(request, "product", p.id ? p.id->c_str() : "");
        Iap_Submit(request);
    }
    IapProduct_WriteMap(g_IapProducts[size_t(index)], Ds_RoundId(Arg_GetReal(args, 1)));
    ScriptValue_SetReal(result, 1.0);
}

IAP_BUILTIN(iap_purchase_details)
{
    ScriptValue_SetReal(result, 0.0);
    if (!Vurl_CheckCount(argc, 2)) return;
    const int32_t index = Iap_FindPurchase(&args[0]);
    if (index < 0 || !g_IapPurchases[size_t(index)]) return;
    IapPurchase_WriteMap(*g_IapPurchases[size_t(index)], Ds_RoundId(Arg_GetReal(args, 1)));
    ScriptValue_SetReal(result, 1.0);
}

IAP_BUILTIN(iap_deprecated)
{
    CodeError_Show("IAP routine has been deprecated", true);
}

#undef IAP_BUILTIN

} // namespace

// ---- Interface --------------------------------------------------------------------------------

void RegisterIAPFunctions()
{
    Function_Add("iap_activate", iap_activate, 1);
    Function_Add("iap_status", iap_status, 0);
    Function_Add("iap_acquire", iap_acquire, 2);
    Function_Add("iap_consume", iap_consume, 1);
    Function_Add("iap_is_purchased", iap_is_purchased, 1);
    Function_Add("iap_enumerate_products", iap_enumerate_products, 1);
    Function_Add("iap_restore_all", iap_restore_all, 0);
    Function_Add("iap_product_details", iap_product_details, 2);
    Function_Add("iap_purchase_details", iap_purchase_details, 2);
    Function_Add("iap_store_status", iap_status, 0);
    Function_Add("iap_event_queue", iap_deprecated, 0);
    Function_Add("iap_product_status", iap_deprecated, 1);
    Function_Add("iap_is_downloaded", iap_deprecated, 1);
    Function_Add("iap_product_files", iap_deprecated, 2);
    Function_Add("iap_files_purchased", iap_deprecated, 0);
}

int32_t IAP_GetDataMap()
{
    return g_IapDataMap;
}

int32_t IAP_GetStoreState()
{
    return g_IapState;
}

void IAP_PostActivateAnswer(int32_t status)
{
    CDS_HashMap* map = Iap_Request(IAP_ANSWER_ACTIVATION);
    IapMap_SetReal(map, "status", status);
    Iap_PostMap(map);
}

void IAP_PostAnswer(int32_t kind, const char* jsonText)
{
    CDS_HashMap* map = Iap_Request(kind);
    json_object* object = jsonText != nullptr ? json_tokener_parse(jsonText) : nullptr;
    if (object != nullptr && !json_object_is_type(object, json_type_object)) {
        json_object_put(object);
        object = nullptr;
    }
    std::lock_guard<std::mutex> lock(g_IapEventLock);
    if (object != nullptr) {
        const int32_t handle = g_IapNextJsonHandle++;
        g_IapJsonHandles[handle] = object;
        IapMap_SetReal(map, "json", handle);
    }
    g_IapEvents.push_back(map);
}

void IAP_DispatchQueuedEvents()
{
    std::deque<CDS_HashMap*> answers;
    {
        std::lock_guard<std::mutex> lock(g_IapEventLock);
        answers.swap(g_IapEvents);
    }
    for (CDS_HashMap* answer : answers) {
        const int32_t id = DsMap_NewIndex();
        DsMap_StoreAt(id, answer);
        if (Iap_HandleAnswer(answer)) {
            g_IapDataMap = id;
            Async_NotifyEventObserver(66, id);
            PerformPurchaseEvent();
        }
        if (DsMap_Get(id) == answer) DsMap_DestroyId(id);
    }
}

void IAP_ResetForTest()
{
    g_IapProducts.clear();
    g_IapPurchases.clear();
    g_IapState = IAP_STATE_NOT_ACTIVATED;
    g_IapDataMap = -1;
    for (CDS_HashMap* map : g_IapDeferred) DsMap_DeleteObject(map);
    g_IapDeferred.clear();
    std::lock_guard<std::mutex> lock(g_IapEventLock);
    for (CDS_HashMap* map : g_IapEvents) DsMap_DeleteObject(map);
    g_IapEvents.clear();
    for (auto& [handle, object] : g_IapJsonHandles) json_object_put(object);
    g_IapJsonHandles.clear();
}
