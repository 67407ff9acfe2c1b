#include "ui/widgets/message_boxes.h"

#include <QApplication>
#include <QPushButton>

namespace plenwick::ui {

namespace {

MessageBoxes::Interceptor& CurrentInterceptor() {
  static MessageBoxes::Interceptor interceptor;
  return interceptor;
}

QString ApplicationTitle() { return QApplication::applicationDisplayName(); }

}  // namespace

QString ErrorBoxText(const QString& text) {
  if (!text.isEmpty() && text.back() > u'.') return text + u'.';
  return text;
}

QMessageBox::StandardButton MessageBoxes::Show(QWidget* parent, const BoxRequest& request) {
  if (const Interceptor& intercept = CurrentInterceptor()) return intercept(request);
  QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
  box.setDefaultButton(request.defaultButton);
  box.setEscapeButton(request.escapeButton);
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  return clicked == QMessageBox::NoButton ? request.escapeButton : clicked;
}

void MessageBoxes::Ask(QWidget* parent, const BoxRequest& request,
                       std::function<void(QMessageBox::StandardButton)> answered) {
  if (const Interceptor& intercept = CurrentInterceptor()) {
    const QMessageBox::StandardButton answer = intercept(request);
    if (answer != QMessageBox::NoButton) {
      answered(answer);
      return;
    }
  }
  auto* box = new QMessageBox(request.icon, request.caption, request.text, request.buttons, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setDefaultButton(request.defaultButton);
  box->setEscapeButton(request.escapeButton);
  QObject::connect(box, &QMessageBox::finished, box,
                   [box, escape = request.escapeButton, answered = std::move(answered)] {
                     const auto clicked = box->standardButton(box->clickedButton());
                     answered(clicked == QMessageBox::NoButton ? escape : clicked);
                   });
  box->open();
}

void MessageBoxes::Inform(QWidget* parent, const QString& text) {
  Show(parent, {ApplicationTitle(), text, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok,
                QMessageBox::Ok});
}

bool MessageBoxes::Confirm(QWidget* parent, const QString& text) {
  return Show(parent, {"Confirm", text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Yes, QMessageBox::No}) == QMessageBox::Yes;
}

void MessageBoxes::ConfirmLater(QWidget* parent, const QString& text, std::function<void(bool)> answered) {
  Ask(parent,
      {"Confirm", text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
       QMessageBox::No},
      [answered = std::move(answered)](QMessageBox::StandardButton button) {
        answered(button == QMessageBox::Yes);
      });
}

void MessageBoxes::Error(QWidget* parent, const QString& text) {
  Show(parent, {ApplicationTitle(), ErrorBoxText(text), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
                QMessageBox::Ok});
}

void MessageBoxes::SetInterceptor(Interceptor interceptor) {
  CurrentInterceptor() = std::move(interceptor);
}

}  // namespace plenwick::ui
