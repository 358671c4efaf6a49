// Graphic strings: texts of lists, tables, combo boxes, buttons and captions
// in which the escape character (27) and a code letter mark images, links,
// hidden values, gradients, fonts, alignment and tree identifiers. The
// string interpreter of the control views draws them; the functions here let
// the controls test a text for codes and take out the parts they need (the
// link of a row, the hidden value of a list entry, the gradient of a cell
// background, an image alone). All take a wide, zero-terminated text (null
// answers false) and never read past its terminator, whatever the codes.
#pragma once

class CAny;
class CTString;

// The escape character that starts every code.
constexpr wchar_t CHAINEGRAPHIQUE_ESC = 27;

// ESC C anywhere (alignment of the text that follows); ESC CC (centred);
// ESC CD (right-aligned).
bool bChaineGraphiqueCadrage(const wchar_t* pszTexte);
bool bChaineGraphiqueCadrageCentre(const wchar_t* pszTexte);
bool bChaineGraphiqueCadrageDroite(const wchar_t* pszTexte);
// ESC B anywhere (an inline image).
bool bChaineGraphiqueImage(const wchar_t* pszTexte);
// The text begins with ESC B and the first ']' after those two characters is
// its last character: an image and nothing else.
bool bChaineGraphiqueImageOnly(const wchar_t* pszTexte);
// ESC PC anywhere (a change of font).
bool bChaineGraphiquePolice(const wchar_t* pszTexte);

// The part between the first start marker and the first end marker after
// it. The rest string (when given) first receives the whole text; on success
// it becomes the text without the start marker, the inner part and the end
// marker. False when the start marker does not occur or no end marker
// follows it (the inner string is then left as it was).
bool _bExtraitSousChaineGraphique(const wchar_t* pszTexte, CTString* psInterne, const wchar_t* pszDebut,
                                  const wchar_t* pszFin, CTString* psReste);

// The hidden value: the text of the first ESC V ... ESC V pair, followed by
// the text of a second pair when one comes later. False without a pair.
bool bChaineGraphiquegARecuperer(const wchar_t* pszTexte, CTString* psValeur);
// The gradient description of ESC A( description ) at the very start of the
// text (the gradient's text form): false for a text of 3 characters or
// fewer, a text that does not begin with ESC A( or has no ')' after it.
// The description may be null.
bool bChaineGraphiqueFondDegrade(const wchar_t* pszTexte, CTString* psDescription);
// The tree identifier between the first two ESC I. False without a pair.
bool bChaineGraphiqueArbreID(const wchar_t* pszTexte, CTString* psID);

// The link target of the first ESC K ... ESC K pair, unescaped, as a wide
// string value (type 16). Escapes: backslash 0 is the character 0, two
// backslashes one backslash, backslash n a line feed; a backslash before any
// other character, or as the target's last character, stays, and the
// character after it is read normally.
// False without a pair, the value then untouched.
bool bChaineGraphiquegLien(const wchar_t* pszTexte, CAny* pclValeur);
// The same target as a string: the value's own wide text, else the value
// converted to the language's string type (110).
bool bChaineGraphiquegLienStr(const wchar_t* pszTexte, CTString* psLien);
// The unescaped target into the link string and the text without the link
// part (markers included) into the rest string, when given. False when the
// link string is null or there is no pair of ESC K; the rest string then
// holds the whole text (when the link string is given).
bool bExtraitGLien(const wchar_t* pszTexte, CTString* psLien, CTString* psReste);
