#pragma once
// The routing application over recording doubles of the built-in engine and of LibreOffice,
// registered under a test's own identifiers, with a scratch folder. LibreOffice's double
// is there only once InstallOffice is called, and counts how often it is created.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "automation/provider_registry.h"
#include "providers/routing_application.h"
#include "recording_word.h"

namespace plenwick::testing {

class RoutingDoubles {
 public:
  RoutingDoubles(std::string builtinId, std::string officeId, std::string routingId,
                 const std::string& folderName)
      : builtinId_(std::move(builtinId)), officeId_(std::move(officeId)), routingId_(std::move(routingId)) {
    automation::RegisterProvider(builtinId_, "built-in double", 0, [this] { return builtin.Application(); });
    automation::RegisterProvider(routingId_, "routing", 0, [this] {
      providers::RoutingOptions options;
      options.builtinProgId = builtinId_;
      options.officeProgId = officeId_;
      return providers::CreateRoutingApplication(options);
    });
    folder = std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
  }
  ~RoutingDoubles() {
    automation::UnregisterProvider(builtinId_, "built-in double");
    automation::UnregisterProvider(officeId_, "office double");
    automation::UnregisterProvider(routingId_, "routing");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  RoutingDoubles(const RoutingDoubles&) = delete;
  RoutingDoubles& operator=(const RoutingDoubles&) = delete;

  void InstallOffice() {
    automation::RegisterProvider(officeId_, "office double", 0, [this] {
      ++officeCreated;
      return office.Application();
    });
  }

  RecordingWord builtin, office;
  int officeCreated = 0;
  std::filesystem::path folder;

 private:
  std::string builtinId_, officeId_, routingId_;
};

}  // namespace plenwick::testing
