// The single-word keywords of the SQL scanner. The scanner reads every word
// through its one name rule and looks the word up here (any case): a word
// that is a keyword gives the keyword's token, any other a name. The words
// of several keywords joined by blanks (LEFT OUTER JOIN...) keep rules of
// their own in the scanner.
#pragma once
#include <cstddef>

class CMotsClesSQL {
public:
    // The token of the keyword spelt by the n bytes at p, in any case of its
    // ASCII letters; 0 when they spell none.
    static int nToken(const char* p, size_t n);
};
