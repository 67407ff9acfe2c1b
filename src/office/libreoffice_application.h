#pragma once
// The Word surface over LibreOffice: the application object and the objects reached from
// it (documents, ranges, fonts, notes, the selection's find and replacement).

#include <memory>

#include "automation/dispatch.h"
#include "office/libreoffice_provider.h"

namespace plenwick::office {

class OfficeApplicationState;

class OfficeApplication : public automation::Dispatch {
 public:
  explicit OfficeApplication(OfficeOptions options);
  ~OfficeApplication() override;

  automation::Variant Invoke(const std::string& member, automation::CallKind kind,
                             automation::CallArgs& args) override;
  OfficeProcessInfo Info() const;

 private:
  std::shared_ptr<OfficeApplicationState> state_;
};

}  // namespace plenwick::office
