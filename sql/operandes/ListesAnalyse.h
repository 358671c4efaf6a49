// The small containers the grammar actions build and hand to the statement
// tree: a dotted name (CNomage), the value list of IN, ANY, ALL and SOME
// (CTableauLitteral), the arguments of a function call (CParameterList),
// column lists (CListeColonne, CListeOpColonne) and owned texts
// (CTableauResultat). Those based on CZList sit on the parser's list of
// created objects until an owner takes them, so a failed parse frees them.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/values/Any.h"
#include "sql/analyse/InfoToken.h"
#include "base/containers/ZList.h"

class CColonne;
class CContext;
class CHashTableBounce;
class ICopyContextInfo;
class COpColonne;
class COpExpression;
class COpParametre;
class CParserSql;

// [base:][table.]name[[index]] as written, each part with its position
// (the separators ":" and "." left out) and the last part with its source
// text; a missing part is null. The index is -1 when none was written.
class CNomage : public CZList {
public:
    CNomage(const wchar_t* pszBase, const CInfoToken& clPositionBase, const wchar_t* pszTable,
            const CInfoToken& clPositionTable, const CInfoTokenTexte& clNom, int nIndice);

    // A function name carries no index: error 48 on the last part, false.
    bool bVerifieFonction(CParserSql* pclParser) const;
    // A column name carries no database part: error 47 on the last part,
    // false.
    bool bVerifieColonne(CParserSql* pclParser) const;

    const wchar_t* pszGetBase() const { return m_bBase ? m_sBase.pszGet() : nullptr; }
    const wchar_t* pszGetTable() const { return m_bTable ? m_sTable.pszGet() : nullptr; }
    const wchar_t* pszGetNom() const { return m_clNom.pszGetTexte(); }
    int nGetIndice() const { return m_nIndice; }
    const CInfoToken& clGetPositionBase() const { return m_clPositionBase; }
    const CInfoToken& clGetPositionTable() const { return m_clPositionTable; }
    const CInfoTokenTexte& clGetNom() const { return m_clNom; }

private:
    CXYString<wchar_t> m_sBase;
    CXYString<wchar_t> m_sTable;
    bool m_bBase;
    bool m_bTable;
    int32_t m_nIndice;
    CInfoToken m_clPositionBase;
    CInfoToken m_clPositionTable;
    CInfoTokenTexte m_clNom;
};

// The values of IN (...): each element a value with its position, or a
// parameter (one reference).
class CTableauLitteral : public CZList {
public:
    struct STElement {
        CAny* pclValeur;
        COpParametre* pclParametre;
        CInfoToken clPosition;
    };
    CTableauLitteral() = default;
    ~CTableauLitteral() override;

    void AjouteLitteral(const CAny& clValeur, const CInfoToken& clPosition);
    void AjouteParametre(COpParametre* pclParametre);
    int nGetNbElement() const { return m_tab.nGetNbElement(); }
    const STElement& clGetElement(int i) const { return *m_tab[i]; }
    // Context copy: values copied with their positions, parameters shared.
    void vxCopyContext(const CTableauLitteral& clSource);

private:
    CTTableau<STElement*> m_tab{10};
};

// The arguments of a function call, each holding one reference; an
// argument may be null.
class CParameterList : public CZList {
public:
    CParameterList() = default;
    ~CParameterList() override;

    void AddParameter(COpExpression* pclArgument);
    // Releases argument i and leaves a null in its place.
    void DeleteParameter(int i);
    // A new list of the arguments' duplicates (null stays null).
    CParameterList* Duplique(int a, int b) const;
    // Context copy: an argument already in the copy table is reused, any
    // other copied by its own context copy; a copy that fails part-way keeps
    // the arguments copied so far.
    virtual void vxCopyContext(CContext* pclContexte, CParameterList* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    virtual CParameterList* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions);
    int nGetNbElement() const { return m_tab.nGetNbElement(); }
    COpExpression* pclGetElement(int i) const { return m_tab[i]; }
    // The field of argument i (operand walks of the function nodes).
    COpExpression** ppclGetElement(int i) { return &m_tab[i]; }

private:
    CTTableau<COpExpression*> m_tab;
};

// Owned column references (INSERT, CREATE ... AS, ALTER TABLE).
class CListeColonne : public CZList {
public:
    ~CListeColonne() override;
    void Ajoute(CColonne* pclColonne) { m_tab.xAjoute(pclColonne); }
    int nGetNbElement() const { return m_tab.nGetNbElement(); }
    CColonne* pclGetElement(int i) const { return m_tab[i]; }

private:
    CTTableau<CColonne*> m_tab;
};

// Column operands (USING, MATCH), each holding one reference.
class CListeOpColonne : public CZList {
public:
    ~CListeOpColonne() override;
    void AjouteColonne(COpColonne* pclColonne);
    // A new list of new operands over copies of the same columns.
    CListeOpColonne* Duplique() const;
    // Context copy, per operand as for CParameterList.
    void vxCopyContext(CContext* pclContexte, CListeOpColonne* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions);
    int nGetNbElement() const { return m_tab.nGetNbElement(); }
    COpColonne* pclGetElement(int i) const { return m_tab[i]; }

private:
    CTTableau<COpColonne*> m_tab;
};

// Owned copies of wide texts.
class CTableauResultat : public CTTableau<wchar_t*> {
public:
    CTableauResultat() = default;
    ~CTableauResultat();
    CTableauResultat(const CTableauResultat&) = delete;
    CTableauResultat& operator=(const CTableauResultat&) = delete;
    void AjouteChaine(const wchar_t* psz);
};
