#pragma once
// The Word surface over LibreOffice: the application object and the objects reached from
// it (documents, ranges, fonts, notes, the selection's find and replacement).

#include <memory>

#include "automation/member_dispatch.h"
#include "office/libreoffice_provider.h"

namespace plenwick::office {

class OfficeApplicationState;

class OfficeApplication : public automation::MemberDispatch<OfficeApplication> {
 public:
  explicit OfficeApplication(OfficeOptions options);
  ~OfficeApplication() override;

  OfficeProcessInfo Info() const;

 protected:
  const Table& Members() const override;

 private:
  std::shared_ptr<OfficeApplicationState> state_;
};

}  // namespace plenwick::office
