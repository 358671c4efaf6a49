// Runs a peer program of the machine (/usr/bin/python3 and its codecs, iconv)
// for tests that compare the library with an independent implementation.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// Runs a shell command; its standard output goes to out. False when it
// cannot be started or exits non-zero.
bool bPeerCommande(const std::string& sCommande, std::string& out);

// Runs a shell command on the given bytes, written to a temporary file whose
// name is appended to the command; its standard output goes to out.
bool bPeerCommandeSurFichier(const std::string& sCommande, const std::string& sOctets, std::string& out);

// Runs a python3 program (written to a temporary file) with the given
// arguments (passed through the shell as they stand).
bool bPeerPython(const std::string& sProgramme, const std::string& sArguments, std::string& out);

// bPeerPython with sEntree as the program's standard input.
bool bPeerPythonEntree(const std::string& sProgramme, const std::string& sEntree, std::string& out);

// bPeerPython, with what the program prints split on white space.
bool bPeerPythonMots(const std::string& sProgramme, const std::string& sArguments, std::vector<std::string>& mots);

// A labelled text for bPeerPythonTextes.
struct SPeerTexte {
    std::string sEtiquette;  // one word without ',' (a codec name, a tag)
    std::wstring texte;      // any code points, lone surrogates included
};

// Runs the python3 lines sCorps once for each row, with `e` the row's label
// and `t` its text; mots receives every word printed, in order.
bool bPeerPythonTextes(const std::vector<SPeerTexte>& lignes, const std::string& sCorps,
                       std::vector<std::string>& mots);

// python3's strict UTF-8 decoder on each byte string of sMotsHex (words of
// hexadecimal): "ok" or "refused" for each, in order.
bool bPeerUTF8Strict(const std::string& sMotsHex, std::vector<std::string>& mots);

// For each byte 0-255 decoded by the python3 codec sCodec: f(c) for its
// character c (sFonction defines f, which returns an int), or -1 where the
// codec has no character for the byte.
bool bPeerParOctet(const std::string& sCodec, const std::string& sFonction, std::vector<int>& valeurs);

// For each code point below nLimite (surrogates left out) that the python3
// single-byte codec sCodec encodes: the byte it becomes.
bool bPeerEncodables(const std::string& sCodec, int nLimite, std::map<int, int>& octets);

// Bytes as lower-case hexadecimal, and back.
std::string sHex(const std::string& bytes);
// The five bytes code page 1252 leaves undefined (python3's cp1252 codec
// refuses them).
inline const std::set<int> kIndefinisCP1252 = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
std::string sDepuisHex(const std::string& hex);
// The bytes of a hexadecimal text, as a vector.
std::vector<uint8_t> vDepuisHex(const std::string& hex);
// n pseudo-random bytes, the same for the same seed.
std::vector<uint8_t> vOctetsAleatoires(size_t n, uint32_t nGraine);

// Splits on white space.
std::vector<std::string> Mots(const std::string& s);
