#pragma once
// The application object the engine holds for a run over Microsoft Word. It stays the
// same object when Word is started again after a hang: the settings put on it are put
// on the new Word before its first document.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/dispatch.h"

namespace plenwick::com {

class WordSession;

class WordApplication : public automation::Dispatch {
 public:
  explicit WordApplication(std::shared_ptr<WordSession> session);
  ~WordApplication() override;

  automation::Variant Invoke(const std::string& member, automation::CallKind kind,
                             automation::CallArgs& args) override;

  const WordSession& session() const { return *session_; }

 private:
  automation::Variant Forward(const std::string& member, automation::CallKind kind,
                              automation::CallArgs& args);
  void Remember(const std::string& member, const automation::Variant& value);

  std::shared_ptr<WordSession> session_;
  std::vector<std::pair<std::string, automation::Variant>> settings_;  // in first-put order
};

}  // namespace plenwick::com
