// The application object and its Documents collection.

#include "wordml/surface/surface_object.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::wordml {

namespace {

class DocumentsObject : public SurfaceObject {
 public:
  explicit DocumentsObject(std::shared_ptr<Session> session) : session_(std::move(session)) {}

 protected:
  const char* TypeName() const override { return "Documents"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    if (name == "open" && kind != CallKind::Put) {
      const std::string path = args.Required(0, "FileName").toString();
      const Variant* password = args.Find(1, "PasswordDocument");
      auto doc = std::make_shared<OpenDocument>();
      doc->doc = WordDocument::Open(path, password ? password->toString() : std::string());
      // A protected document keeps its password when it is saved, as in Word.
      if (doc->doc->wasEncrypted() && password) doc->password = password->toString();
      session_->documents.push_back(doc);
      result = MakeDocument(session_, doc);
      return true;
    }
    if (name == "count" && kind != CallKind::Put) {
      result = Variant(static_cast<int32_t>(session_->documents.size()));
      return true;
    }
    return false;
  }

 private:
  std::shared_ptr<Session> session_;
};

class ApplicationObject : public SurfaceObject {
 public:
  ApplicationObject() : session_(std::make_shared<Session>()) {}

 protected:
  const char* TypeName() const override { return "Application"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    if (name == "visible") {
      if (kind == CallKind::Put) session_->visible = args.PutValue().toBool();
      else result = Variant::Boolean(session_->visible);
      return true;
    }
    if (name == "automationsecurity" || name == "displayalerts") {
      int32_t& value =
          name == "displayalerts" ? session_->displayAlerts : session_->automationSecurity;
      if (kind == CallKind::Put) value = args.PutValue().toInt32();
      else result = Variant(value);
      return true;
    }
    if (kind == CallKind::Put) return false;
    if (name == "documents") {
      result = MakeDocuments(session_);
    } else if (name == "activedocument") {
      result = MakeDocument(session_, session_->Active("ActiveDocument"));
    } else if (name == "selection") {
      result = MakeSelection(session_);
    } else if (name == "name") {
      result = Variant("Word.Application (built-in engine)");
    } else if (name == "quit") {
      const Variant* save = args.Find(0, "SaveChanges");
      const bool saveChanges = save && save->toInt32() == wdSaveChanges;
      for (const auto& doc : session_->documents) {
        if (saveChanges && doc->doc) doc->doc->SaveAs(doc->doc->path(), doc->password);
        doc->doc.reset();
      }
      session_->documents.clear();
      session_->quit = true;
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace

WordDocument& OpenDocument::Get(const std::string& member) {
  if (!doc) Fail(member, "The object has been deleted: the document is closed");
  return *doc;
}

std::shared_ptr<OpenDocument> Session::Active(const std::string& member) {
  if (documents.empty()) {
    Fail(member, "This command is not available because no document is open");
  }
  return documents.back();
}

void Session::Forget(const std::shared_ptr<OpenDocument>& document) {
  for (auto it = documents.begin(); it != documents.end(); ++it) {
    if (*it == document) {
      documents.erase(it);
      return;
    }
  }
}

Variant MakeApplication() { return Variant(std::make_shared<ApplicationObject>()); }

Variant MakeDocuments(std::shared_ptr<Session> session) {
  return Variant(std::make_shared<DocumentsObject>(std::move(session)));
}

}  // namespace plenwick::wordml
