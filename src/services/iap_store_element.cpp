/*
 * Holds the product id behind a buy button and passes it to the purchase manager on a press, so
 * SetElement has to run before BuyButton.
 */
#include "services/iap_store_element.h"

#include "platform/core/reflection.h"
#include "platform/ui/text.h"
#include "services/iap_manager.h"

namespace lumen {

void IAPStoreElement::SetElement(const std::string& productId, const std::string& price) {
  ProductId = productId;
  if (Text* label = PriceTxt.get()) label->SetText(price);
}

void IAPStoreElement::BuyButton() {
  // Without a purchase manager the press does nothing.
  if (IAPManager::instance) IAPManager::instance->PurchaseProduct(ProductId);
}

LUMEN_COMPONENT(IAPStoreElement) {
  t.Base<Behaviour>();
  t.Field("IAPId", &IAPStoreElement::IAPId);
  t.Field("PriceTxt", &IAPStoreElement::PriceTxt);
  t.Method("BuyButton", &IAPStoreElement::BuyButton);
}

}  // namespace lumen
