// Folders of the running program and of the user, and directory creation.
//
// Paths are wide text with '/' separators; they reach the file system as
// UTF-8.
#pragma once

#include <functional>
#include <string>

namespace win {

// The running executable's full path (/proc/self/exe); empty when it cannot
// be read.
std::wstring ModuleFilePath();

// The folder above the folder that holds `exePath`, ending with '/': the
// installation root of a program that lies in the installation's Bin folder.
// "/opt/app/Bin/client" gives "/opt/app/". Empty when `exePath` has no such
// folder.
std::wstring InstallRootOf(const std::wstring& exePath);

// The per-user data folder that stands in for the application-data folder:
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share. No
// trailing '/'. Nothing is created.
std::wstring UserDataFolder();

// True when `path` names an existing directory (a link to one counts).
bool IsDirectory(const std::wstring& path);

// Creates one directory level. True when `path` is a directory afterwards:
// created now, or there already.
bool MakeDirectory(const std::wstring& path);

// Creates every missing level of `path`, outermost first. True when the whole
// path is a directory afterwards; stops at the first level that cannot be
// made. An empty path creates nothing and is true.
bool MakeDirectories(const std::wstring& path);

using PathPredicate = std::function<bool(const std::wstring&)>;

// The walk of MakeDirectories with its two level operations supplied: for
// each level of `path` ("/a", "/a/b", "/a/b/c" for "/a/b/c/"), outermost
// first, `makeDirectory` is called when `isDirectory` says the level is
// missing; a failed level ends the walk with false.
bool MakeDirectoriesWith(const std::wstring& path, const PathPredicate& isDirectory,
                         const PathPredicate& makeDirectory);

}  // namespace win
