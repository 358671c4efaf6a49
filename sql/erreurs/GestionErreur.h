// The error manager that a parse and its checks share: it records the first
// error (or the last warning) raised, with its diagnostic index, level,
// message and position in the statement text; and the functions that turn a
// diagnostic into a thrown error of the module, with the line, column and an
// extract of the statement text around the faulty token.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/kldstr.h"
#include "sql/module/ErreurSQL.h"

class IVM;

// One entry of the diagnostics table: level (0 warning, 1 error) and message
// resource.
struct stInfoErreur {
    int32_t nNiveau;
    uint32_t nRessource;
};

// The diagnostics that parses and checks raise by index: the 101 of the
// product, then 101 (more than 64 FROM tables) and 102 (a numeric literal
// beyond the range of a real).
constexpr int NB_ERREUR_SQL = 103;
extern const stInfoErreur TabErreurSql[NB_ERREUR_SQL];

// The host's receiver of warnings and coding-convention notes.
class ISQLInfoWarning {
public:
    enum ECodingConventionsError : int {};
    virtual void vAjouteWarning(const wchar_t* pszMessage, tagRECT stPosition) = 0;
    virtual void vAjouteErrorNormeProgrammation(ECodingConventionsError eCode, tagRECT stPosition, va_list args) = 0;

protected:
    ~ISQLInfoWarning() = default;
};

// Messages that place an error in the statement text.
enum : uint32_t {
    SQLMSG_LIGNE_COLONNE = 8842,           // %1 line, %2 column
    SQLMSG_EXTRAIT = 8843,                 // %1 extract
    SQLMSG_LIGNE_COLONNE_EXTRAIT = 8844,   // %1 line, %2 column, %3 extract
};

class CGestionErreur {
public:
    static constexpr int nTAILLE_MESSAGE = 513;
    static constexpr int OPTION_WARNING_ERREUR = 2;

    CGestionErreur(const stInfoErreur* pstTable, int nNbEntree, int nOptions, ISQLInfoWarning* piSink, IVM* piVM);
    virtual ~CGestionErreur();
    CGestionErreur(const CGestionErreur&) = delete;
    CGestionErreur& operator=(const CGestionErreur&) = delete;

    void RAZ();
    // Raises diagnostic nIndice (arguments of its message follow); true when
    // the caller may go on, false when an error is pending.
    bool bLeveErreur(int nIndice, tagRECT stPosition, ...);
    bool bLeveErreurArgList(int nIndice, tagRECT stPosition, va_list args);
    // Records a built error at a position unless one is pending; false.
    bool bLeveErreur(CXError* pclErreur, tagRECT stPosition);
    void AjouteWarning(unsigned int nCode, tagRECT stPosition, ...);
    bool bTraiteWarning() const;
    void AjouteErrorNormeProgrammation(ISQLInfoWarning::ECodingConventionsError eCode, tagRECT stPosition, ...);
    bool bTraiteErrorNormeProgrammation() const { return m_piSink != nullptr; }
    void SetInfoTable(const wchar_t* pszTable);
    void SetInfoColonne(const wchar_t* pszTable, const wchar_t* pszColonne);
    void Copie(const CGestionErreur& clSource);

    int nGetDerniereErreur() const { return m_nIndice; }
    int nGetNiveau() const { return m_nNiveau; }
    int nGetOptions() const { return m_nOptions; }
    bool bErreurEnCours() const { return m_bErreurEnCours != 0; }
    const wchar_t* pszGetMessage() const { return m_szMessage; }
    const tagRECT& stGetPosition() const { return m_stPosition; }
    const wchar_t* pszGetTable() const { return m_pszTable; }
    const wchar_t* pszGetColonne() const { return m_pszColonne; }
    CXError* pclGetErreur() const { return m_pclErreur; }
    IVM* piGetVM() const { return m_piVM; }

private:
    static void _s_CopieNom(wchar_t*& pszDest, const wchar_t* pszSource);

    const stInfoErreur* m_pstTable;
    int m_nNbEntree;
    int m_nOptions;
    ISQLInfoWarning* m_piSink;
    IVM* m_piVM;
    int m_bErreurEnCours;
    tagRECT m_stPosition;
    int m_nIndice;
    int m_nNiveau;
    wchar_t m_szMessage[nTAILLE_MESSAGE];
    wchar_t* m_pszTable;
    wchar_t* m_pszColonne;
    CXError* m_pclErreur;
};

class CSqlErreur : public CGestionErreur {
public:
    using CGestionErreur::CGestionErreur;
};

// Thrown errors of the module (_CXErrorModule28); a and b mark the raising
// place in the debug message.
[[noreturn]] void xThrowErrorSQL(CXError* pclErreur, int nCopie);
[[noreturn]] void xThrowErrorSQL(unsigned a, unsigned b, unsigned nCode, ...);
[[noreturn]] void xThrowErrorSQL(CGestionErreur* pclGestion, unsigned a, unsigned b, unsigned nCode, ...);
[[noreturn]] void xThrowErrorSQL(const wchar_t* pszTexte, CGestionErreur* pclGestion, unsigned a, unsigned b,
                                 unsigned nCode, ...);
[[noreturn]] void xThrowErrorSQL(const wchar_t* pszTexte, int bLigneColonne, CGestionErreur* pclGestion, unsigned a,
                                 unsigned b, unsigned nCode, ...);

void __GetErrorSQL(CXError& clErreur, const wchar_t* pszTexte, int bLigneColonne, CGestionErreur* pclGestion,
                   unsigned a, unsigned b, unsigned nCode, va_list args);
void __AddPosition(CXError& clErreur, CGestionErreur* pclGestion, const wchar_t* pszTexte, int bLigneColonne);
// The text around offsets nDebut to nFin with the token marked >>>>...<<<<.
bool __bExtraitCode(const wchar_t* pszTexte, int nDebut, int nFin, CXYString<wchar_t>& sExtrait);
// Line and column (from 1) of a character offset; false when the text ends
// before it.
bool __bGetLineCol(const wchar_t* pszTexte, int nOffset, int& nLigne, int& nColonne);
