#pragma once
// A buy button bound to one store product.
#include <string>

#include "platform/core/component.h"

namespace lumen {

class IAPStoreElement : public Behaviour {
 public:
  /// Binds the button to `productId` and shows `price` in its label.
  void SetElement(const std::string& productId, const std::string& price);
  void BuyButton();
  const std::string& productId() const { return ProductId; }

  int IAPId = 0;
  /// The price label's text; the screen's text widget shows it.
  std::string PriceTxt;

 private:
  std::string ProductId;
};

}  // namespace lumen
