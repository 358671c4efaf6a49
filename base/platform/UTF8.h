// UTF-8 to and from the system's wide text (UTF-32 in wchar_t): the encoder
// and the lenient decoder that the code-page services (code page 65001) and
// the text conversion layer are built on.
//
// Encoding: below 0x80 one byte, up to 0x7FF two, up to 0xFFFF three (surrogate
// values included), up to 0x10FFFF four; any other value (negative ones
// included) becomes the single byte '?'.
//
// Decoding never fails: the lead byte's top bits give the sequence length,
// the five- and six-byte forms of the first UTF-8 definition included
// (F8-FB five, FC-FF six); a stray continuation byte gives '?' and moves one
// byte on; the bytes after a lead byte are not checked for the continuation
// pattern (each adds its low six bits) but a zero byte ends the sequence
// early, giving the bits gathered so far, and is then read as a character of
// its own; a sequence cut by the end of the input gives one '?' and ends the
// decoding. Overlong forms, surrogates and values above 0x10FFFF are kept as
// read.
#pragma once
#include <cstddef>
#include <string>

// Byte length of the sequence that lead byte b starts (1 for a stray
// continuation byte).
int UTF8_nSequenceLength(unsigned char b);

// Reads one character from the nLeft (>= 1) bytes at s into c, by the rules
// above; returns the bytes consumed, or 0 when the sequence is cut by the end
// of the input (c is then '?'). With nLeft of SIZE_MAX only a zero byte ends
// a sequence early.
int UTF8_nDecodeChar(const char* s, size_t nLeft, wchar_t& c);

// Writes the UTF-8 form of c (1 to 4 bytes, no terminator) into out, which
// holds at least 4 bytes; returns the byte count.
int UTF8_nEncodeChar(wchar_t c, char* out);

// Bytes of the UTF-8 form of n characters of s (-1: up to and including the
// terminator). 0 for a null s, n of 0 or below -1, or a length that does not
// fit an int.
int UTF8_nEncodedLength(const wchar_t* s, int n);

// Encodes n characters of s (-1: up to and including the terminator) into out
// of cap bytes, writing only whole sequences; returns the bytes written. With
// a null out or cap 0, returns UTF8_nEncodedLength.
int UTF8_nEncode(const wchar_t* s, int n, char* out, int cap);

// Number of characters that UTF8_nDecode produces from n bytes of s (-1: up
// to and including the terminator). 0 for a null s or n of 0 or below -1.
int UTF8_nDecodedLength(const char* s, int n);

// Decodes n bytes of s (-1: up to and including the terminator) into at most
// cap characters of out; returns the characters written. With a null out or
// cap 0, returns UTF8_nDecodedLength.
int UTF8_nDecode(const char* s, int n, wchar_t* out, int cap);

// The wide text of n bytes of UTF-8 from the wire (HTTP answers, service
// faults, tokens): unlike the decoder above, strictly as RFC 3629 reads it.
// Each ill-formed sequence (a stray or missing continuation byte, an overlong
// form, a surrogate, a value above 0x10FFFF, C0, C1, F5-FF, a sequence cut
// by the end) becomes one U+FFFD per maximal ill-formed part, as the Unicode
// standard recommends (and python3's "replace" does), so that no overlong
// form reads as U+0000, '/' or '<'. Zero bytes are characters like others.
std::wstring UTF8_sDecodeValide(const char* s, size_t n);

// The UTF-8 form of a zero-terminated wide text for the wire (HTTP headers,
// bodies, form fields): unlike the encoder above, a surrogate value or one
// above 0x10FFFF becomes U+FFFD, so the bytes are always valid UTF-8. A null
// text gives the empty text.
std::string UTF8_sEncodeValide(const wchar_t* psz);
