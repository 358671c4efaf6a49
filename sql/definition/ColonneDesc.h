// What a CREATE TABLE or ALTER TABLE declares, as the parser reads it: a
// column type (CSQLType), a column (CColonneDesc, whose properties go at
// once to an item description of the engine so that the finished column is
// added to a table description as it is), a type change (CAlterTypeDesc)
// and an index (CIndexDesc). All four sit on the parser's list of loose
// objects until a statement takes them over.
#pragma once
#include <cstdint>
#include <vector>

#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "sql/analyse/OptionsComposante.h"
#include "base/containers/ZList.h"
#include "sql/expressions/SQLType.h"

class CLitteral;
class INQItemDescription;


class CIndexDesc;

// One declared column. Every setter forwards to the item description at
// once; the engine reports what it refuses when the item is added.
class CColonneDesc : public CZList {
public:
    // A column of that type (sizes and digits by type code).
    explicit CColonneDesc(const CSQLType& clType);
    // A column computed from the SQL text of an expression (bPersiste 0 or 1).
    CColonneDesc(const CXYString<wchar_t>& sTexte, int nFlagsParser, int bPersiste);
    ~CColonneDesc() override;

    void SetName(const wchar_t* pszNom);
    const wchar_t* pszGetNom() const { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }
    void SetNotNull();
    void SetUnique();
    void SetPrimary();
    void SetKey();
    void SetDefault(CLitteral* pclLitteral);
    void SetDefault(const CXYString<wchar_t>& sTexte, int nFlagsParser);
    void SetDefaultNull();
    void SetLibel(CLitteral* pclLitteral);
    void SetCollation(CLitteral* pclLitteral);
    // An automatic identifier: the type becomes 28 or 1 by its integer kind.
    void SetIdAuto();
    // The column indexed by itself: the key properties by kind (an
    // eTypeIndex), then the four component options of the options word.
    void SetKeyOption(unsigned nOptions, int eKind);

    int nGetType() const { return m_nType; }
    INQItemDescription* piGetDescription() const { return m_piDescription; }
    CInfoToken& clGetPosition() { return m_clPosition; }

private:
    void _SetPropriete(int nPropriete, int nValeur, int nComposante);
    INQItemDescription* m_piDescription = nullptr;
    int32_t m_nType = 0;
    CXYString<wchar_t> m_sNom;
    CInfoToken m_clPosition;
};

// The new type of an existing column (ALTER TABLE ... TYPE).
class CAlterTypeDesc : public CZList {
public:
    explicit CAlterTypeDesc(const CSQLType* pclType);
    void SetIdAuto();
    void SetCollation(CLitteral* pclLitteral);
    void SetNomColonne(const wchar_t* psz) { m_sColonne = psz ? psz : L""; }

    int nGetType() const { return m_nType; }
    int nGetTaille() const { return m_nTaille; }
    int nGetDecimales() const { return m_nDecimales; }
    const wchar_t* pszGetNomColonne() const { return m_sColonne.pszGet() ? m_sColonne.pszGet() : L""; }
    // Null when the statement gives no collation.
    const wchar_t* pszGetCollation() const {
        return m_bCollation ? (m_sCollation.pszGet() ? m_sCollation.pszGet() : L"") : nullptr;
    }

private:
    int32_t m_nType;
    int32_t m_nTaille;
    int32_t m_nDecimales;
    CXYString<wchar_t> m_sColonne;
    int32_t m_bCollation = 0;
    CXYString<wchar_t> m_sCollation;
};

// One declared index or key: its components joined with "+" and one
// options word per component.
class CIndexDesc : public CZList {
public:
    enum eTypeIndex : int32_t { eINDEX_PRIMAIRE = 0, eINDEX_UNIQUE = 1, eINDEX_DOUBLONS = 2 };
    // The options word's bits, set by the grammar (one definition for both).
    static constexpr unsigned OPTION_ASC = OptionsComposante::ASC;  // carried, not read
    static constexpr unsigned OPTION_DESC = OptionsComposante::DESC;
    static constexpr unsigned OPTION_CI = OptionsComposante::CI;
    static constexpr unsigned OPTION_PI = OptionsComposante::PI;
    static constexpr unsigned OPTION_AI = OptionsComposante::AI;

    explicit CIndexDesc(const wchar_t* pszNom) : m_sNom(pszNom ? pszNom : L"") {}
    void AddComposante(const wchar_t* pszColonne, int nOptions);
    // Fills an engine item description that describes the index.
    void SetItem(INQItemDescription* piItem) const;

    const wchar_t* pszGetNom() const { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }
    void SetNom(const wchar_t* psz) { m_sNom = psz ? psz : L""; }
    const wchar_t* pszGetComposantes() const { return m_sComposantes.pszGet() ? m_sComposantes.pszGet() : L""; }
    int nGetNbComposante() const { return static_cast<int>(m_tabOptions.size()); }
    unsigned nGetOption(int i) const { return m_tabOptions[static_cast<size_t>(i)]; }
    eTypeIndex eGetType() const { return m_eType; }
    void SetType(eTypeIndex e) { m_eType = e; }
    CInfoToken& clGetPosition() { return m_clPosition; }

    // The four component properties of an options word, for component
    // nComposante (-1: all), in their order.
    static void s_AppliqueOptions(INQItemDescription* piItem, unsigned nOptions, int nComposante);

private:
    CXYString<wchar_t> m_sNom;
    CXYString<wchar_t> m_sComposantes;
    std::vector<unsigned> m_tabOptions;
    eTypeIndex m_eType = eINDEX_DOUBLONS;
    CInfoToken m_clPosition;
};
