#pragma once
// What the fake Word records and is told to do. In one process it lives in memory; the
// local server's processes (a control process and one process per application, as Word
// runs one per client) share it through named shared memory, read before and written
// after each call.

#include <windows.h>
#include <oleauto.h>

#include <map>
#include <string>
#include <vector>

namespace plenwick::fakeword {

struct Entry {
  int level;  // 0 put or call, 1 get, 2 lookup
  std::string line;
};
struct Failure {
  std::string prefix, description;
  int remaining;
  HRESULT scode;
};
struct Hang {
  std::string prefix;
  int remaining;
  int milliseconds = 0;  // how long the call takes; 0: it never comes back
};
// Calls of an application are rejected as a busy Word rejects them: `count` calls (-1:
// every call), starting at once or after the first call whose line starts with `after`,
// and only those of the first application this applies to.
struct Rejection {
  int count = 0;
  std::string after;
  bool armed = false;
  int start = 0;  // the application it is bound to, 0 until known
};

struct SharedState {
  std::vector<Entry> log;  // shared: only the entries not yet written
  bool logCleared = false;
  std::map<std::string, VARIANT> scripts;
  std::vector<Failure> failures;
  std::vector<Hang> hangs;
  Rejection rejection;
  int starts = 0;    // applications created since Clear
  int rejected = 0;  // calls rejected since Clear
  long applicationObjects = 0;  // objects of applications alive in every process

  void Clear();  // all but applicationObjects
  std::string Serialize() const;
  void Deserialize(const std::string& text);
};

// The state of this process; once shared, that of every process sharing `name`.
SharedState& State();
bool ShareState(const std::wstring& name);
// The whole record, in order.
std::vector<Entry> Record();

// Holds the state for one call: the outermost lock of a thread reads the shared state
// and writes it back when released.
class StateLock {
 public:
  StateLock();
  ~StateLock();
  StateLock(const StateLock&) = delete;
  StateLock& operator=(const StateLock&) = delete;
};

}  // namespace plenwick::fakeword
