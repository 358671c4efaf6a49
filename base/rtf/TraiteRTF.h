// The handler side of the RTF reader (CLecteurRTF): the state record that the
// reader keeps for each open group and hands to its handlers, and the handler
// interface ITraiteRTF through which a handler receives characters, control
// words, control symbols and the texts the reader collects for it. A handler
// steers the reader by its answers and by changing the mode, destination and
// field-instruction fields of the state it was given.
#pragma once
#include <cstddef>
#include <cstdint>

// The reader's state: 28 fields of 32 bits. The reader changes only the
// group start, the mode, the destination and the depth; the other fields are
// the handlers' own, saved and restored with the groups like the rest.
struct _stEtatLecteur {
    // Modes (nMode).
    enum : int32_t {
        eMODE_CARACTERES = 0,  // characters go to the handlers
        eMODE_IGNORE = 1,      // everything up to the end of the group is ignored
        eMODE_COLLECTE = 2,    // characters are collected into the reader's internal text
    };
    // Destinations (nDestination) the reader itself acts on.
    enum : int32_t {
        eDEST_AUCUNE = -1,
        eDEST_TABLE_COULEURS = 1,  // ";" ends a colour
        eDEST_TABLE_FONTES = 5,    // ";" ends a font name
        eDEST_IMAGE = 86,          // hexadecimal picture data
        eDEST_PCDATA_98 = 98,      // texts handed over at the group's "}"
        eDEST_PCDATA_99 = 99,
        eDEST_HEXA = 100,          // the two digits of a "\'" character
    };
    // Values of nInstructionChamp.
    enum : int32_t {
        eCHAMP_SYMBOLES_IGNORES = 1,  // every control symbol is ignored
        eCHAMP_INSTRUCTION = 2,       // inside a field instruction; an escaped backslash is ignored
    };

    int32_t nDebutGroupe;        // 1: 1 after a "{", 0 after a control or a character
    int32_t nHandler2;           // 2
    int32_t nMode;               // 3
    int32_t nDestination;        // 4
    int32_t anHandler5[4];       // 5 to 8
    uint32_t nHandler9;          // 9: 0xFBADC0DE at the start (an unset colour)
    int32_t nHandler10;          // 10
    int32_t nHandler11;          // 11: -1 at the start
    int32_t anHandler12[2];      // 12, 13
    int32_t nProfondeur;         // 14: group depth
    int32_t anHandler15[7];      // 15 to 21
    int32_t nInstructionChamp;   // 22
    int32_t anHandler23[5];      // 23 to 27
    int32_t nHandler28;          // 28: -1 at the start

    // The state every reading starts from.
    static _stEtatLecteur s_Initial();
};
static_assert(sizeof(_stEtatLecteur) == 28 * 4);
static_assert(offsetof(_stEtatLecteur, nMode) == 2 * 4);
static_assert(offsetof(_stEtatLecteur, nDestination) == 3 * 4);
static_assert(offsetof(_stEtatLecteur, nProfondeur) == 13 * 4);
static_assert(offsetof(_stEtatLecteur, nInstructionChamp) == 21 * 4);
static_assert(offsetof(_stEtatLecteur, nHandler28) == 27 * 4);

// The destination handed with a text collected up to the group's "}" (98 or 99).
enum _eTAG_RTF : int32_t {};

// Answers of ITraiteRTF::eTraiteControlWord.
enum eTRAITE_CONTROL_WORD : int32_t {
    eCW_NOUVEAU_GROUPE = 0,  // the reader saves the state as for a "{"
    eCW_TRAITE = 1,          // done
    eCW_IGNORE_GROUPE = 2,   // the rest of the group is ignored
    eCW_ERREUR = 3,          // the reading fails
    eCW_PAS_MOI = 4,         // not this handler's: ask the next one
};

class ITraiteRTF {
public:
    // Starts the output; false stops the reading before it begins.
    virtual bool bPrepareSortie() = 0;
    // For the handler's own users; the reader never calls it.
    virtual void ChangeSortie(const wchar_t* pszSortie) = 0;
    // A plain character; true when this handler took it.
    virtual bool bTraiteCarac(char c) = 0;
    // For the handler's own users; the reader never calls it.
    virtual bool vbTraiteCaracW(wchar_t) { return false; }
    // Ends the output after a successful reading.
    virtual void TermineSortie() = 0;
    // A control symbol (the byte after a backslash); false fails the reading.
    virtual bool bTraiteControlSymbol(char c) = 0;
    // A control word with its parameter (bParametre 0: none, nParametre 0).
    virtual eTRAITE_CONTROL_WORD eTraiteControlWord(const char* pszMot, int nParametre, int bParametre) = 0;
    // The reader's current state, which the handler may read and change.
    virtual void SetEtatLecteur(_stEtatLecteur* pstEtat) = 0;
    // At a "}": the state about to be restored (null when none); false
    // refuses it and ends the reading.
    virtual bool bRestaureEtat(_stEtatLecteur* pstEtat) = 0;
    virtual void FinCouleur() = 0;
    virtual void FinFonte(const wchar_t* pszFonte) = 0;
    // For the handler's own users; the reader never calls it.
    virtual void SetCouleurFond(unsigned int nCouleur) = 0;
    virtual void vDebutLien(const wchar_t* pszCible) = 0;
    // Before each character offered in mode 0 (except CR and LF).
    virtual void UpdateTags() = 0;
    // For the handler's own users; the reader never calls it.
    virtual bool bEcrire(const wchar_t* pszTexte) = 0;
    // Hexadecimal picture data as 8-bit text, its length, and the input
    // position just after its first digit.
    virtual void vLectureBlocOctetImage(const char* pszDonnees, int nTaille, long nPosition) = 0;
    // The text collected up to the "}" of a destination 98 or 99; false
    // ends the reading.
    virtual bool vbFinPCDATA(_eTAG_RTF eTag, const wchar_t* pszTexte) = 0;

protected:
    ~ITraiteRTF() = default;
};
