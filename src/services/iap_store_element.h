#pragma once
// A buy button bound to one store product.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Text;

class IAPStoreElement : public Behaviour {
 public:
  /// Binds the button to `productId` and shows `price` in its label.
  void SetElement(const std::string& productId, const std::string& price);
  void BuyButton();
  const std::string& productId() const { return ProductId; }

  int IAPId = 0;
  /// The buy button's label, which shows the store's price.
  Ref<Text> PriceTxt;

 private:
  std::string ProductId;
};

}  // namespace lumen
