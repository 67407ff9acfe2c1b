// The application object and its Documents collection.

#include "wordml/surface/engine_format.h"

namespace plenwick::wordml {

namespace {

class ApplicationObject : public SurfaceObject<ApplicationObject> {
 public:
  ApplicationObject() : session_(std::make_shared<Session>()) {}

 protected:
  const Table& Members() const override {
    using Self = ApplicationObject;
    // Settings read back as put.
    auto setting = [](const char* name, int32_t Session::*field) {
      return Table::Property(
          name, [field](Self& self) { return Variant(self.session_.get()->*field); },
          [field](Self& self, const Variant& value) {
            self.session_.get()->*field = value.toInt32();
          });
    };
    static const Table table(
        "Application",
        {
            Table::Property(
                "Visible", [](Self& self) { return Variant::Boolean(self.session_->visible); },
                [](Self& self, const Variant& value) { self.session_->visible = value.toBool(); }),
            setting("AutomationSecurity", &Session::automationSecurity),
            setting("DisplayAlerts", &Session::displayAlerts),
            Table::Property("Documents", [](Self& self) { return MakeDocuments(self.session_); }),
            Table::Property("ActiveDocument",
                            [](Self& self) {
                              return MakeDocument(
                                  self.session_, self.session_->documents.Active("ActiveDocument"));
                            }),
            Table::Property("Selection", [](Self& self) { return MakeSelection(self.session_); }),
            Table::Property("Name",
                            [](Self&) { return Variant("Word.Application (built-in engine)"); }),
            Table::Method("Quit", 3, &Self::Quit),
        });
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
