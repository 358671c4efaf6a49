// Runs a peer program of the machine (/usr/bin/python3 and its codecs, iconv)
// for tests that compare the library with an independent implementation.
#pragma once
#include <string>
#include <vector>

// Runs a shell command; its standard output goes to out. False when it
// cannot be started or exits non-zero.
bool bPeerCommande(const std::string& sCommande, std::string& out);

// Runs a python3 program (written to a temporary file) with the given
// arguments (passed through the shell as they stand).
bool bPeerPython(const std::string& sProgramme, const std::string& sArguments, std::string& out);

// Bytes as lower-case hexadecimal, and back.
std::string sHex(const std::string& bytes);
std::string sDepuisHex(const std::string& hex);

// Splits on white space.
std::vector<std::string> Mots(const std::string& s);
