// The condition text a replication description gives a master's data file,
// as the engine stand-in reads it (slot 769 of its context): one equality
// "item = value", the value a number or a text between one pair of quotes
// (simple or double), blanks (space, tab) around either side. Anything else
// is refused; a quote inside the value is refused too.
#pragma once
#include <string>

namespace kvdb {

struct SConditionEgalite {
    std::wstring sRubrique;
    std::wstring sValeur;
    bool bCite = false;  // the value was between quotes (it may then be empty)
};

// False when the text is not such an equality.
bool bLitConditionEgalite(const std::wstring& s, SConditionEgalite* pst);

}  // namespace kvdb
