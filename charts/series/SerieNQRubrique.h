// A series filled from an item of a data file of the database engine (kind
// 2): the file browsed in the order of a browse key item (empty: the file's
// default key), one value appended per record. Series without a browse key
// are filled by the series set's parallel walk instead, one pass per file
// (CData::bParcoursParallele).
#pragma once
#include <cstdint>
#include <functional>
#include "charts/series/SerieParcours.h"

class INQContextExtended;
class INQValeurRubrique;

class CSerieNQRubrique : public CSerieParcours {
public:
    explicit CSerieNQRubrique(CSerie* pclProprietaire) : CSerieParcours(pclProprietaire) {}
    const wchar_t* vpcszGetParam1() const override { return m_sFichier.pszGet(); }
    const wchar_t* vpcszGetParam2() const override { return m_sRubrique.pszGet(); }
    const wchar_t* vpcszGetParam3() const override { return m_sCle.pszGet(); }
    void vSetSource(const wchar_t* p1, const wchar_t* p2, const wchar_t* p3) override {
        m_sFichier.Set(p1);
        m_sRubrique.Set(p2);
        m_sCle.Set(p3);
    }
    int eGetSource() const override { return 2; }
    CSerieParcours* vpclClone(CSerie* pclNouveau, const CSerie* pclAncien) const override;
    // Trusted: the texts are stored (the file name required). Otherwise the
    // file must be a data file the chart's context describes (60017) and the
    // item one of its items (60018); a browse key that is no item of the
    // file is dropped. Without a database context the checks cannot run:
    // 60015, the texts kept.
    bool _vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) override;
    // Empties the series and reads the item over the file in key order;
    // without context: true, no values; without item access: false. A file
    // longer than the slot bound is read up to it and the refresh answers
    // false.
    bool _vbMAJValeurs(Graphe* pclGraphe, int nSerie) override;

    // Appends the current record's value of the item to the series: no
    // value when the item is null, when the value carries a null mark or
    // when a date's text holds no date.
    static bool s_bAjouteValeurEnreg(INQContextExtended* piContexte, INQValeurRubrique* piRubrique, CSerie* pclSerie,
                                     const STInfoMasqueLangueGRF& stMasques);
    // The browse key of a walk: the given one, else the file's default key
    // (its property 98); empty when neither.
    static CTString s_sCleParcours(INQContextExtended* piContexte, const wchar_t* pszFichier, const wchar_t* pszCle);
    // The file's records in key order: pfn called on each, at most the slot
    // bound of them (false when the file goes on past it, or when pfn
    // answers false; *pbBorne, when given, is set when the bound stopped
    // it). The file's position is saved before and restored after whenever
    // the engine can.
    static bool s_bParcourtFichier(INQContextExtended* piContexte, const wchar_t* pszFichier, const wchar_t* pszCle,
                                   const std::function<bool()>& pfn, bool* pbBorne = nullptr);

    // The masks handed to the values read (those of the application sources).
    static STInfoMasqueLangueGRF s_stMasques(const Graphe* pclGraphe) { return _s_stMasquesApplication(pclGraphe); }

private:
    CTString m_sFichier;
    CTString m_sRubrique;
    CTString m_sCle;
};
