// The database engine's description of one data source (INQDataSourceDescription):
// a data file or result as the engine describes it, with its items. The SQL
// module checks a stand-alone expression against it; a table description
// hands it out (ITableDesc slot 7).
//
// The engine implements it and the modules call it by slot. Slots 8 and 9
// (take and give back a reference) are fixed; the operations a checker asks
// had no place fixed elsewhere and were placed once, here, marked
// "(chosen)". Items are numbered from 0; an item number out of range answers
// 0, null or an empty text.
#pragma once
#include <cstdint>

class IEnumerationVM;
class ICombinaisonVM;

class INQDataSourceDescription {
public:
    // The exclusion marks of an item (slot 4): entries of the source that a
    // column reference may not name.
    static constexpr uint32_t EXCLUSION_CLE = 0x1;          // a key of its own: no value of its own
    static constexpr uint32_t EXCLUSION_INDEX_TEXTE = 0x2;  // a full-text index

    // 0 (chosen): the source's name (its table's name).
    virtual const wchar_t* vpszGetNom() = 0;
    // 1 (chosen): the number of items.
    virtual int vnGetNbRubrique() = 0;
    // 2 (chosen): the name of item i.
    virtual const wchar_t* vpszGetNomRubrique(int nRubrique) = 0;
    // 3 (chosen): the number of the item of that name (ignoring case), -1
    // when none.
    virtual int vnGetRubrique(const wchar_t* pszNom) = 0;
    // 4 (chosen): the exclusion marks of item i (EXCLUSION_...).
    virtual uint32_t vdwGetExclusion(int nRubrique) = 0;
    // 5-7 (chosen): the item type, the declared size and the array
    // dimension (1 for a plain item) of item i.
    virtual int vnGetTypeRubrique(int nRubrique) = 0;
    virtual int vnGetTailleRubrique(int nRubrique) = 0;
    virtual int vnGetDimensionRubrique(int nRubrique) = 0;
    // 8: takes one reference; returns the new count.
    virtual uint32_t vdwAddRef() = 0;
    // 9: gives back one reference (the last destroys the description);
    // returns the count left.
    virtual uint32_t vdwRelease() = 0;
    // 10, 11 (chosen): the integer and decimal digits of item i (0 when the
    // source keeps none).
    virtual int vnGetPartieEntiere(int nRubrique) = 0;
    virtual int vnGetPartieDecimale(int nRubrique) = 0;
    // 12, 13 (chosen): the enumeration (type 42) and combination (type 43)
    // descriptions of item i, null when it has none; they live as long as
    // the source.
    virtual IEnumerationVM* vpiGetEnumeration(int nRubrique) = 0;
    virtual ICombinaisonVM* vpiGetCombinaison(int nRubrique) = 0;
    // 14 (chosen): the Unicode locale (collation) text of item i, empty when
    // it has none.
    virtual const wchar_t* vpszGetLocaleUnicode(int nRubrique) = 0;

protected:
    ~INQDataSourceDescription() = default;
};
