// In-app purchases: declared products, purchase records, the store state and
// the request machine over a store back end, whose answers arrive as the
// asynchronous purchase events (7, 66) that scripts read through iap_data.
// This platform's back end has no store: activation answers at once that
// the store is not available. Main thread, except the posting entries, which
// a back end may call from any thread.
#pragma once

#include <cstdint>

// Store states.
constexpr int32_t IAP_STATE_NOT_ACTIVATED = -2;
constexpr int32_t IAP_STATE_UNAVAILABLE = -1;
constexpr int32_t IAP_STATE_ACTIVATING = 0;
constexpr int32_t IAP_STATE_AVAILABLE = 1;
constexpr int32_t IAP_STATE_REQUEST = 2;
constexpr int32_t IAP_STATE_RESTORING = 3;

// Answer kinds a back end posts.
constexpr int32_t IAP_ANSWER_ACTIVATION = 0;
constexpr int32_t IAP_ANSWER_PRODUCT = 1;
constexpr int32_t IAP_ANSWER_PURCHASE = 2;
constexpr int32_t IAP_ANSWER_CONSUME = 3;
constexpr int32_t IAP_ANSWER_RESTORE = 4;

// Registers the purchase built-ins.
void RegisterIAPFunctions();
// The id of the map of the purchase event being (or last) run, -1 before
// the first (iap_data).
int32_t IAP_GetDataMap();
int32_t IAP_GetStoreState();

// ---- The back end's posting entries --------------------------------------------------------
// The activation answer: status 0 means the store is ready.
void IAP_PostActivateAnswer(int32_t status);
// A product, purchase, consume or restore answer with its JSON object text
// (null for none). The object is kept in a handle table and the answer map
// carries its handle; text that is no JSON object posts the answer without.
void IAP_PostAnswer(int32_t kind, const char* jsonText);

// Test aid: no products, purchases, queued requests or answers; the store
// not activated; iap_data -1.
void IAP_ResetForTest();
