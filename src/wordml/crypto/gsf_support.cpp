#include "wordml/crypto/gsf_support.h"

#include <gsf/gsf-utils.h>

#include <mutex>

namespace plenwick::wordml::crypto {

namespace {

void IgnoreMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// libgsf's generic infile code logs without a domain; pass on everything else logged so.
void FilterDefaultDomain(const gchar* domain, GLogLevelFlags level, const gchar* message,
                         gpointer data) {
  if (message && g_str_has_prefix(message, "Unable to get child[")) return;
  g_log_default_handler(domain, level, message, data);
}

}  // namespace

void EnsureGsfReady() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    // Criticals included: libgsf checks block numbers read from the file with g_return_if_fail.
    const auto levels =
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                    G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
    for (const char* domain : {"libgsf:msole", "libgsf"}) {
      g_log_set_handler(domain, levels, IgnoreMessage, nullptr);
    }
    g_log_set_handler(nullptr, G_LOG_LEVEL_WARNING, FilterDefaultDomain, nullptr);
  });
}

}  // namespace plenwick::wordml::crypto
