// The pictures of the skin folder that the client's code names: string
// literals that are a picture's path under the skin folder
// ("skinicons/app_skin.png"), picture descriptions written in a literal
// ("file='...' source='...'"), and the pieces a statement cuts from the one
// picture it names, directly or through a constant ("l,t,r,b" literals
// whose right and bottom lie past their left and top; corner margins, with
// equal sides, are no pieces).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/skincheck/PictureCheck.h"

// Checks every C++ file under `codeFolder` but those of tests/ folders;
// returns how many files were read.
int CheckCodePictures(const std::filesystem::path& codeFolder, PictureCheck& check, std::vector<std::string>& problems);

// Constant names that hold a picture's path, with the path.
using PictureConstants = std::map<std::string, std::string>;
PictureConstants CodePictureConstants(const std::string& code);

// The same for one file's text, with the constants of every file; `where`
// names the file.
void CheckCodeText(const std::string& code, const std::string& where, const PictureConstants& constants,
                   PictureCheck& check, std::vector<std::string>& problems);
