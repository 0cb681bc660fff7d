#pragma once

namespace play::saves {

/// Puts a VFS of its own in front of SQLite's default one, which counts each write, sync and truncation of a child's
/// progress database or its log. With `stopAt` above 0 the process stops itself (SIGSTOP) just before that step, so
/// that a kill from outside lands inside a save. Call it once, before any database is opened.
void install(int stopAt);
/// The steps counted so far.
int count();

}  // namespace play::saves
