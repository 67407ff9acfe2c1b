// The UNO runtime keeps type descriptions (and the names inside them) in caches that are
// never freed, some made only when an exception type is first met; the leak checker of
// sanitizer builds is told so. The project's own objects stay checked.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:rtl::StaticWithInit\n"
         "leak:cppu_detail_getUnoType\n"
         "leak:libuno_cppu.so\n"
         "leak:libuno_sal.so\n";
}
