#include "automation/serving_engine.h"

namespace plenwick::automation {

namespace {
thread_local std::string servingEngine;
}

void NoteServingEngine(const std::string& name) { servingEngine = name; }
const std::string& ServingEngine() { return servingEngine; }
void ClearServingEngine() { servingEngine.clear(); }

}  // namespace plenwick::automation
