// A test-only service of the second test module: it reads JSON the way the
// connectors module does, through the XML module's content service (proxy
// 563 of module 4, asked of the library shop once by the name "ContenuJSON"
// and kept until Termine), and walks each tree with a visitor of its own.
#pragma once

constexpr int KV_PROXY_TEST_JSON = 902;

struct STTestJSON {
    // Parses pszTexte and walks the tree, writing what the visitor saw into
    // pszSortie (nCapacite characters with the terminator): "{name=...,}"
    // for objects, "[...,]" for arrays, "<type>:<text>" for values. Answers
    // the walk's code, -1 when the service gave no tree (*pnErreur then
    // holds the user error code of the error object handed to it), -2 when
    // the service could not be had.
    int (*nLit)(const char* pszTexte, wchar_t* pszSortie, int nCapacite, unsigned* pnErreur);
    // How many times the module asked the shop for the service.
    int (*nNbDemandes)();
    // Gives the service back (as the module does when it terminates).
    void (*Termine)();
};
