// Separators: an etched line along the top of a wide control, or down the
// left of a tall one.
#include "forms/win32/views/views.h"

namespace forms::win32 {
namespace {

class SeparatorView : public ControlView {
 public:
  SeparatorView(Separator& separator, Resources& resources)
      : ControlView(separator, resources), separator_(separator) {}

 protected:
  WindowSpec Spec() const override {
    return {L"STATIC", static_cast<DWORD>(separator_.Width >= separator_.Height ? SS_ETCHEDHORZ
                                                                                : SS_ETCHEDVERT)};
  }
  void ApplyCaption(const std::string&) override {}

 private:
  Separator& separator_;
};

}  // namespace

std::unique_ptr<ControlView> MakeSeparatorView(Separator& separator, Resources& resources) {
  return std::make_unique<SeparatorView>(separator, resources);
}

}  // namespace forms::win32
