// The application object and its Documents collection.

#include "wordml/surface/engine_format.h"

namespace plenwick::wordml {

namespace {

class ApplicationObject : public SurfaceObject<ApplicationObject> {
 public:
  ApplicationObject() : session_(std::make_shared<Session>()) {}

 protected:
  const Table& Members() const override {
    // Settings read back as put.
    auto read = [](int32_t Session::*field) {
      return [field](Self& self) { return Variant(self.session_.get()->*field); };
    };
    auto write = [](int32_t Session::*field) {
      return [field](Self& self, const Variant& value) {
        self.session_.get()->*field = value.toInt32();
      };
    };
    static const Table table =
        Table("Application")
            .Property(
                "Visible", [](Self& self) { return Variant::Boolean(self.session_->visible); },
                [](Self& self, const Variant& value) { self.session_->visible = value.toBool(); })
            .Property("AutomationSecurity", read(&Session::automationSecurity),
                      write(&Session::automationSecurity))
            .Property("DisplayAlerts", read(&Session::displayAlerts),
                      write(&Session::displayAlerts))
            .Property("Documents", [](Self& self) { return MakeDocuments(self.session_); })
            .Property("ActiveDocument",
                      [](Self& self) {
                        return MakeDocument(self.session_,
                                            self.session_->documents.Active("ActiveDocument"));
                      })
            .Property("Selection", [](Self& self) { return MakeSelection(self.session_); })
            .Property("Name", [](Self&) { return Variant("Word.Application (built-in engine)"); })
            .Method("Quit", 3, &Self::Quit);
    return table;
  }

 private:
  Variant Quit(const MemberArgs& args) {
    const Variant* save = args.Find(0, "SaveChanges");
    const bool saveChanges = save && save->toInt32() == wdSaveChanges;
    session_->documents.CloseAll([saveChanges](OpenDocument& doc) {
      if (saveChanges && doc.doc) doc.doc->SaveAs(doc.doc->path(), doc.password);
    });
    session_->quit = true;
    return Variant();
  }

  std::shared_ptr<Session> session_;
};

}  // namespace

Variant MakeApplication() { return Variant(std::make_shared<ApplicationObject>()); }

Variant MakeDocuments(std::shared_ptr<Session> session) {
  return Variant(std::make_shared<DocumentsObjectOf<EngineFormat>>(std::move(session)));
}

}  // namespace plenwick::wordml
