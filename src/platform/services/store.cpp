/*
 * Plays the part of an app store on the engine's main thread. Initialize builds the product list
 * from the game's definitions, the settings and the saved receipts, then reports to the listener
 * and replays what is owned. A purchase goes from the controller through the dialog or the
 * configured outcome to Deliver, which records a receipt where one is due and hands the product to
 * the listener. Delayed answers go through AnswerOnMain with the store's liveness watch, so they
 * lapse when the store is gone. The listener may change or vanish between a call and its answer,
 * and is therefore tested again at delivery.
 */
#include "platform/services/store.h"

#include <algorithm>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/aside_copy.h"
#include "platform/save/json_read.h"
#include "platform/services/service_call.h"
#include "platform/save/save_journal.h"
#include "platform/services/service_paths.h"

namespace lumen {
namespace {

constexpr const char* kReceiptsFile = "store_receipts.json";

// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are skipped: ["a", 5, "b"] yields a and b.
std::vector<std::string> Strings(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  if (auto it = j.find(key); it != j.end() && it->is_array())
    for (auto& v : *it)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

StoreSettings StoreSettings::FromJson(const nlohmann::json& j) {
  StoreSettings s;
  if (!j.is_object()) return s;
  const SettingsReader r(j, "store.json");
  r.Read("platform", s.platform);
  r.Read("initLatency", s.initLatency);
  // null, as the packaged file has it, means the store starts.
  const bool noFailure = j.contains("initFailure") && j["initFailure"].is_null();
  // An explicit null bypasses the lookup, which asks for a string.
  if (auto it = noFailure ? nullptr : r.Find("initFailure", nlohmann::json::value_t::string)) {
    s.initFailure = ParseInitializationFailureReason(it->get<std::string>());
    if (!s.initFailure) {
      Log::Error("store.json: unknown initFailure \"{}\"; using PurchasingUnavailable", it->get<std::string>());
      // An unknown name still makes initialisation fail, since the setting did ask for a failure.
      s.initFailure = InitializationFailureReason::PurchasingUnavailable;
    }
  }
  r.Read("purchaseLatency", s.purchaseLatency);
  r.Read("purchaseOutcome", s.purchaseOutcome);
  // A missing or unknown reason leaves the default, PaymentDeclined.
  if (auto reason = ParsePurchaseFailureReason(r.Get("failureReason", std::string()))) s.failureReason = *reason;
  s.owned = Strings(j, "owned");
  s.unavailable = Strings(j, "unavailable");
  if (auto p = j.find("prices"); p != j.end() && p->is_object())
    for (auto& [id, price] : p->items())
      if (price.is_string()) s.prices[id] = price.get<std::string>();
  if (auto t = j.find("titles"); t != j.end() && t->is_object())
    for (auto& [id, title] : t->items())
      if (title.is_string()) s.titles[id] = title.get<std::string>();
  r.Read("restoreLatency", s.restoreLatency);
  r.Read("restoreResult", s.restoreResult);
  return s;
}

const std::vector<Product>& StoreController::all() const { return store_.products_; }

const Product* StoreController::Find(const std::string& id) const {
  for (const Product& p : store_.products_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

void StoreController::Purchase(const Product& product) { store_.Purchase(product.definition.id); }

void AppleExtensions::Restore(std::function<void(bool)> done) {
  Store& s = store_;
  // Capturing the store by reference relies on the watch: AnswerOnMain skips the closure once the
  // store is destroyed. The replay comes first, so done hears the result after the products have
  // been handed out.
  AnswerOnMain(s.settings_.restoreLatency, s.alive_.watch(), [&s, done = std::move(done)] {
    s.ReplayOwned();
    if (done) done(s.settings_.restoreResult);
  });
}

// The two helpers receive a store still under construction; they only keep the reference and must
// not call into it yet.
Store::Store(StoreSettings settings)
    : settings_(std::move(settings)),
      controller_(std::make_unique<StoreController>(*this)),
      extensions_(std::make_unique<ExtensionProvider>(*this)) {}
Store::~Store() = default;

Store* Store::FindInstance(bool create) {
  if (auto* s = FindService<Store>()) return s;
  if (!create) return nullptr;
  return &Install(StoreSettings::FromJson(ServicePaths::LoadSettings("store.json")));
}

Store& Store::Install(StoreSettings settings) { return InstallService<Store>(std::move(settings)); }

bool Store::IsApplePlatform() const { return platform() == "iOS" || platform() == "macOS"; }

void Store::Forget(StoreListener* listener) {
  // Only the current listener is cleared, so a late Forget from one already replaced does not
  // silence its successor.
  if (listener_ == listener) listener_ = nullptr;
}

void Store::Initialize(StoreListener* listener, std::vector<ProductDefinition> products) {
  // The newest listener is stored even when the call joins one under way, and it gets the answer;
  // the product list, however, stays that of the first call.
  listener_ = listener;
  // A second call while the first is under way joins it: one answer, one replay.
  if (initializing_) return;
  initializing_ = true;
  AnswerOnMain(settings_.initLatency, alive_.watch(), [this, products = std::move(products)] {
    // Reset before the listener is told, so that it can call Initialize again from within
    // OnInitializeFailed.
    initializing_ = false;
    if (!listener_) return;
    if (settings_.initFailure) {
      listener_->OnInitializeFailed(*settings_.initFailure);
      return;
    }
    if (products.empty()) {
      listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
      return;
    }
    // Must precede the loop, which reads receipts_ to set hasReceipt, and any purchase, because
    // SaveReceipts rewrites the whole file from that set.
    LoadReceipts();
    // Rebuilding the list invalidates Product pointers obtained earlier from the controller.
    products_.clear();
    for (const ProductDefinition& d : products) {
      Product p;
      p.definition = d;
      if (p.definition.storeSpecificId.empty()) p.definition.storeSpecificId = d.id;
      p.availableToPurchase = !Contains(settings_.unavailable, d.id);
      auto price = settings_.prices.find(d.id);
      p.localizedPriceString = price != settings_.prices.end() ? price->second : "$0.99";
      if (auto title = settings_.titles.find(d.id); title != settings_.titles.end()) p.localizedTitle = title->second;
      p.hasReceipt = receipts_.count(d.id) > 0;
      products_.push_back(std::move(p));
    }
    // Set before OnInitialized, so the listener can already start a purchase from inside that
    // call.
    initialized_ = true;
    listener_->OnInitialized(controller_.get(), extensions_.get());
    // Owned products come back at every initialisation, as stores do.
    ReplayOwned();
  });
}

void Store::ReplayOwned() {
  for (const Product& p : products_) {
    // Tested on each round because ProcessPurchase may lead the listener to call Forget.
    if (!listener_) return;
    if (p.hasReceipt || Contains(settings_.owned, p.definition.id)) listener_->ProcessPurchase(PurchaseEventArgs{p});
  }
}

// A call before initialisation, or with an id that was not registered, is dropped without an
// answer to the listener.
void Store::Purchase(const std::string& id) {
  if (!initialized_) return;
  const Product* product = controller_->Find(id);
  if (!product) return;
  if (dialog_) {
    auto watch = alive_.watch();
    // The latency starts only when the player has answered. The dialog can outlive the store, so
    // the callback tests the watch before touching any member, and it carries the id because the
    // product's address may change meanwhile.
    dialog_->Confirm(*product, [this, watch, id](bool buy) {
      if (AliveToken::Alive(watch)) AnswerOnMain(settings_.purchaseLatency, watch, [this, id, buy] { Deliver(id, buy); });
    });
    return;
  }
  // Without a dialog, "failed" also counts as buying here; Deliver turns it into a failure
  // afterwards.
  const bool buy = settings_.purchaseOutcome != "cancelled";
  AnswerOnMain(settings_.purchaseLatency, alive_.watch(), [this, id, buy] { Deliver(id, buy); });
}

void Store::Deliver(const std::string& id, bool buy) {
  if (!listener_) return;
  // Looked up again by id, since another initialisation may have replaced the products while the
  // answer was on its way.
  const Product* product = controller_->Find(id);
  if (!product) return;
  if (!buy) {
    listener_->OnPurchaseFailed(*product, PurchaseFailureReason::UserCancelled);
    return;
  }
  // This applies after a dialog too: with the outcome set to "failed", pressing Buy still ends in
  // OnPurchaseFailed.
  if (settings_.purchaseOutcome == "failed") {
    listener_->OnPurchaseFailed(*product, settings_.failureReason);
    return;
  }
  // The receipt and what the game grants for it land together.
  SaveTransaction save;
  // Consumables leave no receipt, so they can be bought again and are not replayed on account of
  // one. Other types are stored before the listener hears of them, and the set absorbs a repeated
  // purchase.
  if (product->definition.type != ProductType::Consumable) {
    receipts_.insert(id);
    SaveReceipts();
    for (Product& p : products_)
      if (p.definition.id == id) p.hasReceipt = true;
    product = controller_->Find(id);
  }
  // The game always answers Complete; a Pending answer would be replayed at the next start.
  listener_->ProcessPurchase(PurchaseEventArgs{*product});
}

// Adds the saved receipts to those in memory. Without a data folder there is nothing to read, and
// receipts last only as long as the store.
void Store::LoadReceipts() {
  const auto dir = ServicePaths::DataDir();
  if (dir.empty()) return;
  const auto path = dir / kReceiptsFile;
  RemoveStaleTemporaries(path);
  std::error_code ec;
  std::string problem;
  std::optional<std::string> text;
  // The size is tested before reading, so an oversized file is never loaded into memory. If the
  // size cannot be had, as with a missing file, ReadFile decides.
  if (auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxStateFileBytes)
    problem = "is " + std::to_string(size) + " bytes, more than receipts ever take";
  else if (!(text = ReadFile(path)))
    return;
  // For an oversized file j stays null and takes the same path below as text that does not parse.
  nlohmann::json j = problem.empty() ? ParseJson(*text, &problem) : nlohmann::json();
  auto owned = j.is_object() ? j.find("owned") : j.end();
  if (!j.is_object() || (owned != j.end() && !owned->is_array())) {
    // Moved out of the way because the next SaveReceipts would otherwise overwrite the damaged
    // file.
    auto aside = MoveAside(path);
    Log::Error("{}: unreadable store receipts{} moved aside to {}", path.string(),
               problem.empty() ? "" : " (" + problem + ")", aside.string());
    return;
  }
  if (owned == j.end()) return;
  // Every receipt that reads is kept: each one is something the player paid for.
  std::filesystem::path copy;
  for (size_t i = 0; i < owned->size(); ++i) {
    const auto& id = (*owned)[i];
    if (id.is_string()) {
      receipts_.insert(id.get<std::string>());
      continue;
    }
    // Taken at the first bad entry; later ones reuse its path. For ["a", 5, "b"] the receipts a
    // and b are kept and entry 1 is reported.
    if (copy.empty()) copy = KeepAsideCopy(path);
    Log::Error("{}: receipt {} is {}, not a product id; dropped it and kept the others (the file as it was is kept in {})",
               path.string(), i, id.dump(), copy.string());
  }
}

// Writes the complete set each time, in sorted order, and does nothing when there is no data
// folder.
void Store::SaveReceipts() const {
  const auto dir = ServicePaths::DataDir();
  if (dir.empty()) return;
  nlohmann::json j{{"owned", std::vector<std::string>(receipts_.begin(), receipts_.end())}};
  WriteFileAtomic(dir / kReceiptsFile, DumpJson(j, 2));
}

}  // namespace lumen
