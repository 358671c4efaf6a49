// Text forms of values for traces. The conversions themselves are members of
// CAny (Any.h, implemented in AnyConversion.cpp): they hand the value to the
// virtual machine's conversion routine, which owns the rules of which types
// convert and how.
#pragma once

class CAny;
class CTString;
template <typename T>
class CXYString;

// The readable dump of a value: pszPrefixe, then "<Empty>" for a value of no
// type; with bVerbose "Type=<code>, Len=<data size>, Value="; then "<NULL>"
// for a Null value, or the value's text, and with bVerbose ", Value(binary)="
// and its data bytes in hexadecimal (the first 500 only, announced, when
// there are more). A value whose text cannot be had shows "<ERROR>" and the
// failing status is returned; otherwise 0. A null value pointer shows
// "<NULL>".
int nGetString(CXYString<wchar_t>* pOut, const CAny& valeur, const wchar_t* pszPrefixe, int bVerbose);
int nGetString(CXYString<wchar_t>* pOut, const CAny* pValeur, const wchar_t* pszPrefixe, int bVerbose);
int nGetString(CTString* pOut, const CAny* pValeur, const wchar_t* pszPrefixe, int bVerbose);
int nGetString(CTString* pOut, const CAny& valeur, const wchar_t* pszPrefixe, int bVerbose);
