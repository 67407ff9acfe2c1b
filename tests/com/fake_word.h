#pragma once
// A fake "Word.Application" automation server for the tests. Every object answers every
// name (except names beginning with "Bogus") and records each lookup and call with the
// exact VARTYPEs, by-reference flags and named arguments it received. The same objects
// serve in the test process and from fake_word_server.exe, where calls are marshalled.
//
// A recorded call reads:  <object path> <get|put|call> <member>(<arguments>)
// e.g.  Word.Selection.Find.Font put Size(&variant(r8:8))
//       Word.Documents call Open(FileName:=&variant(bstr:"C:\d\a.docx"), ...)
// and a lookup:           Word.Documents names(Open, FileName, PasswordDocument)
//
// Applications and control objects: an application ("Word", from the application class)
// is what a run drives, numbered by start; a control object only steers and reads. The
// local server runs, as Word does, one process per application; its processes share the
// record and the steering through named shared memory.
//
// Collections: For Each (DISPID_NEWENUM) gives the objects "<path>(1)" ... "<path>(n)", n
// scripted under "<path> _NewEnum" (none by default). NextStoryRange gives Nothing unless
// "<path> NextStoryRange next" is scripted (any value), then the object "<path>.NextStoryRange".
//
// Members beginning with "Fake" steer the fake and are not recorded:
//   FakeLog(mode)                 the record, one line per entry; mode 0: puts and calls,
//                                 1: also gets, 2: also lookups
//   FakeClear()                   forgets the record, scripts and failures
//   FakeScript(key, value)        the result of a get or call, keyed "<path> <member>" or
//                                 "<path> <member>(<first argument>)"
//   FakeFailAt(prefix, description, occurrence, scode)
//                                 the occurrence-th call whose line starts with prefix
//                                 fails: with an EXCEPINFO whose description is filled in
//                                 late, or, with an empty description, with scode itself
//   FakeHangAt(prefix, occurrence)
//                                 the occurrence-th call whose line starts with prefix never
//                                 returns (until its process is ended); "Word create" is
//                                 the creation of an application
//   FakeReject(count, after)      the next count calls (-1: all) of one application are
//                                 rejected as by a busy Word; from the first call, or (with
//                                 after not empty) once a call whose line starts with after
//                                 has been made
//   FakeLiveObjects               objects of applications alive, in every process
//   FakeStarts, FakeRejected      applications created, calls rejected
//   FakeTouch(...)                changes every by-reference argument: "!" appended to
//                                 strings, 1 added to numbers

#include <windows.h>
#include <oleauto.h>

namespace plenwick::fakeword {

extern const CLSID kInProcClsid;
extern const CLSID kLocalClsid;
extern const CLSID kLocalControlClsid;
constexpr const wchar_t* kInProcProgId = L"Plenwick.FakeWord.InProc";
constexpr const wchar_t* kLocalProgId = L"Plenwick.FakeWord.Local";
constexpr const wchar_t* kLocalControlProgId = L"Plenwick.FakeWord.LocalControl";

// A class factory of application objects ("Word"), or of control objects, with one
// reference for the caller.
IClassFactory* NewClassFactory(bool control = false);

// A control object of this process, with one reference for the caller.
IDispatch* NewControl();

// Rejections are made by a message filter of this process (a local server), as COM lets
// a busy server do, instead of by the objects themselves.
void RejectInMessageFilter();

// Objects alive in this process.
long LiveObjects();

// Called once the last object and the last server lock are gone.
void SetOnIdle(void (*callback)());

// Whether a failure's description is left to EXCEPINFO's deferred fill-in (the default)
// or filled in at once. The local server fills in at once: Wine's IDispatch stub passes
// the fill-in pointer on to the client instead of calling it.
void SetDeferredFillIn(bool deferred);

}  // namespace plenwick::fakeword
