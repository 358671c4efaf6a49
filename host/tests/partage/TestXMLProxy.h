// A test-only service of the second test module: it asks the library shop
// for the XML module's manager ("GestionnaireXML", version 10, compatible
// since 1) as any other module would, parses with its own callbacks and
// writes with the manager's push writer. The second test module answers
// pQueryProxy(KV_PROXY_TEST_XML) with this table of plain functions.
#pragma once

constexpr int KV_PROXY_TEST_XML = 901;

struct STTestXML {
    // Parses the text with the options; the notifications go into
    // pszJournal as lines ("start p:name {uri} n", "ns p=uri",
    // "attr p:name {uri}=value", "text ...", "end p:name {uri}", "error",
    // "warning"; "-" for a null text), cut at nCapacite bytes with the
    // terminator. 1 well-formed, 0 not, -1 no manager.
    int (*nParse)(const char* pData, unsigned nTaille, unsigned nOptions, char* pszJournal, int nCapacite);
    // Writes a small document with the push writer (a namespaced root with
    // a namespace declaration, an attribute, a text, a comment and an
    // element left open) into pszSortie. Its length, or -1 when the manager,
    // the writer or one of its operations failed.
    int (*nEcrit)(char* pszSortie, int nCapacite);
};

// The second module's table (testmod2/TestXML2.cpp).
const STTestXML* pstGetTestXML();
