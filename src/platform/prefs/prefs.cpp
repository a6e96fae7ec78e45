#include "platform/prefs/prefs.h"

namespace lumen {
namespace {
PrefsStore* gInstalled = nullptr;

PrefsStore& Fallback() {
  static PrefsStore memoryOnly;
  return memoryOnly;
}
}  // namespace

PrefsStore* Prefs::Use(PrefsStore* store) {
  PrefsStore* previous = gInstalled;
  gInstalled = store;
  return previous;
}

PrefsStore& Prefs::Current() { return gInstalled ? *gInstalled : Fallback(); }

}  // namespace lumen
