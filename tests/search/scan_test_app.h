#pragma once
// An application object that, like the program's, catches an error leaving a handler
// and goes on; it remembers the error text so that a test can see it.

#include <QCoreApplication>
#include <QString>

#include <exception>

namespace plenwick::testing {

class ScanTestApp : public QCoreApplication {
 public:
  using QCoreApplication::QCoreApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QCoreApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      lastError = QString::fromUtf8(error.what());
    }
    return false;
  }

  static ScanTestApp* Instance() { return static_cast<ScanTestApp*>(QCoreApplication::instance()); }

  QString lastError;
};

}  // namespace plenwick::testing
