// Identification of product files, binary or text, and the classification
// of object kinds. The text form of an object file starts with a small
// property block ("info :", then name, versions, type, description and an
// optional subtype); the readers here find it in the first 65535 bytes.
// The tables of file extensions by kind and of product names by product
// code are kept here, once, for every module.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/strings/kldstr.h"

class IXStream;

class CKVFile {
public:
    enum eFORMAT_FICHIER : int32_t { eFORMAT_INCONNU = 0, eFORMAT_BINAIRE = 1, eFORMAT_TEXTE = 2 };

    struct STInfoFichier {
        uint32_t dwIdFichier;
        uint16_t wVersionMineure;
        uint8_t byVersionMajeure;
        eFORMAT_FICHIER eFormat;
    };
    struct STInfoFichierTexte {
        uint32_t dwIdFichier = 0;
        uint16_t wVersionMineure = 0;
        uint8_t byVersionMajeure = 0;
        CXYString<wchar_t> sNom;
        CXYString<wchar_t> sDescription;
        int32_t nSousType = 0;  // 0 when absent
    };

    static constexpr size_t nTAILLE_MAX_ENTETE_TEXTE = 65535;

    // Binary header (format 1), else text header (format 2), else a cleared
    // record (format 0) and still true; false only when the file cannot be
    // opened. piStream is used when open, else pszChemin is opened.
    static bool bGetInfoFichierKV(STInfoFichier* pstInfo, IXStream* piStream, const wchar_t* pszChemin);
    static bool bGetInfoFichierKV(STInfoFichier* pstInfo, const wchar_t* pszChemin);
    // The text header; the record form fills format 2.
    static bool bGetInfoFichierKVTexte(STInfoFichierTexte* pstInfo, IXStream* piStream, const wchar_t* pszChemin);
    static bool bGetInfoFichierKVTexte(STInfoFichier* pstInfo, IXStream* piStream, const wchar_t* pszChemin);
    static bool bGetInfoFichierKVTexte(STInfoFichier* pstInfo, const wchar_t* pszChemin);
    // The text header read from bytes already in memory.
    static bool bGetInfoFichierKVTexte(STInfoFichierTexte* pstInfo, const char* pTexte, size_t nTaille);
    // The file information read with the b-forms, or (bLeve) the throwing
    // forms; the public forms take the module's choice (its policy's
    // bInfoFichierParException).
    static bool _bGetInfoFichierKV(STInfoFichier* pstInfo, IXStream* piStream, const wchar_t* pszChemin, bool bLeve);
    static bool _bGetInfoFichierKVTexte(STInfoFichierTexte* pstInfo, IXStream* piStream, const wchar_t* pszChemin,
                                        bool bLeve);
    // The object kind (0 when unknown) and the format (0, 1, 2).
    static uint32_t dwIdFichierInconnu(IXStream* piStream, const wchar_t* pszChemin);
    static uint32_t dwIdFichierInconnu(const wchar_t* pszChemin);
    // The same, but a file that cannot be opened or read throws the
    // module's error; 0 for a file of no known kind.
    static uint32_t xdwIdFichierInconnu(IXStream* piStream, const wchar_t* pszChemin);
    static uint32_t xdwIdFichierInconnu(const wchar_t* pszChemin) { return xdwIdFichierInconnu(nullptr, pszChemin); }
    static eFORMAT_FICHIER eGetFormatFichier(IXStream* piStream, const wchar_t* pszChemin);
    static eFORMAT_FICHIER eGetFormatFichier(const wchar_t* pszChemin);

    // Property readers over pTexte[0, nTaille) from *pnPos: comment lines
    // are skipped, then pszCle must stand at the position. A text value runs
    // to the end of its line (a CR before the LF excluded) and is decoded
    // by bCXStringFromPropUTF8; false when the key is missing or the value
    // invalid. An integer is read in decimal right after the key and counts
    // only when more text follows its line. *pnPos moves past the line.
    static bool bGetPropTexteKVTexte(const char* pTexte, size_t nTaille, size_t* pnPos, const char* pszCle,
                                     CXYString<wchar_t>& sValeur);
    static bool bGetPropINTKVTexte(const char* pTexte, size_t nTaille, size_t* pnPos, const char* pszCle,
                                   int32_t* pnValeur);
    // A bare UTF-8 value, or a quoted one with backslash escapes; false for
    // a NUL or a line feed inside the quotes or an unknown escape.
    static bool bCXStringFromPropUTF8(CXYString<wchar_t>& sValeur, const char* pValeur, size_t nTaille);

    // ---- Kinds ----
    static bool s_bIsProjet(uint32_t dwId);
    static bool s_bTypeFenetreToutProduit(uint32_t dwId, const wchar_t* pszChemin);
    static bool s_bTypePageToutProduit(uint32_t dwId);
    static bool s_bTypeCompatible(uint32_t dwId, uint32_t dwVoulu, const wchar_t* pszChemin);
    static uint32_t s_dwMigreTypeFenetreMobile_AVERIFIER(uint32_t dwId);
    static uint32_t s_dwMigreAncienType(uint32_t dwId);
    static bool bIdReconnu(uint32_t dwId);
    // The file extension of a kind, without the dot; "" for an unknown kind.
    static const wchar_t* s_pszGetExtensionObjet(uint32_t dwId);
    // The display name of a product code; "" for an unknown code.
    static const wchar_t* s_pszVerNomProduit(uint8_t byCode);
};
