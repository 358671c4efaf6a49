// Data files of test cases: one case a line, fields separated by tabs;
// blank lines and lines beginning with '#' are comments.
#pragma once
#include <string>
#include <vector>

struct STLigneDonnees {
    int nLigne;                        // line number in the file, from 1
    std::vector<std::string> asChamp;  // the fields, as they stand
};

// The cases of the file; an unreadable file fails the current test and gives
// no case.
std::vector<STLigneDonnees> vLitDonnees(const std::string& sChemin);

// The cases whose first field begins with the letter cGenre.
std::vector<STLigneDonnees> vLitDonnees(const std::string& sChemin, char cGenre);

// A field of the file (UTF-8) as a wide text.
std::wstring sDonneeLarge(const std::string& sChamp);

// A field written «between guillemets» (so that its blanks show): the text
// between them. A field without them is taken as it stands, and fails the
// current test when bExige.
std::wstring sDonneeEntreGuillemets(const std::string& sChamp, bool bExige = true);
