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
