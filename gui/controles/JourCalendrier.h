// The language object of one day of a calendar control: the calendar
// indexed by a date gives it. It carries the day's own text colour,
// background colour, alignments and font, which the calendar's view lays
// over the day's computed look. The calendar creates it on the first
// request for its date and keeps it until its value is reset or it is
// destroyed; the language may hold further references.
#pragma once
#include <cstdint>

#include "gui/controles/DateCalendrier.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CChampCalendrier;

class CJourCalendrier final : public CObjetAPCodeOBJ {
public:
    static constexpr int nID_OBJET = 69;

    // What a setter tells the calendar (CChampCalendrier::OnModifPropJour).
    enum : int {
        MODIF_COULEUR = 20,
        MODIF_COULEUR_FOND = 21,
        MODIF_CADRAGE_H = 40,
        MODIF_CADRAGE_V = 41,
        MODIF_POLICE = 80,
    };

    // The day of the calendar (borrowed, may be null: an object alone); its
    // style built on the calendar's font context.
    CJourCalendrier(CChampCalendrier* pclCalendrier, const CDateCalendrier& clDate);
    ~CJourCalendrier() override;
    CJourCalendrier(const CJourCalendrier&) = delete;
    CJourCalendrier& operator=(const CJourCalendrier&) = delete;
    // An object without calendar and with an empty date; 0.
    static int32_t hResCreateInstance(void** ppObjet);

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nID_OBJET; }
    // The calendar's database context, or the base's without calendar.
    INQContextExtended* pclGetNQContext() override;
    // The style caption's font.
    CPolice* vpclGetGetPolice() override;
    // The font (and the colour unless 0xFBADC0DE); the attributes that
    // differ from the previous font become overrides of the day (face name
    // 1, weight 2, italic 4, underline 8, strike-out 16; never the height).
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    // The calendar's window, null without calendar.
    CFenPrincipale* _vpclGetFenPrincipale() override;

    // "CALENDAR[YYYYMMDD]"; an empty text without calendar.
    void xGet_PropNom(CAny* pclResultat, const STProp* pstProp) override;
    // The date as text (8-bit in the calendar's compatibility mode).
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    // Integers (-1 for a value that is none); each marks its alignment as
    // imposed by the day.
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp) override;

    CChampCalendrier* pclGetCalendrier() const { return m_pclCalendrier; }
    const CDateCalendrier& clGetDate() const { return m_clDate; }
    CCadreLibelleAvecSurcharge& clGetStyle() { return m_clStyle; }
    const CCadreLibelleAvecSurcharge& clGetStyle() const { return m_clStyle; }
    // The calendar is going away: the object (still held by the language)
    // no longer reaches it.
    void DetacheCalendrier() { m_pclCalendrier = nullptr; }

private:
    void _Signale(int nPropriete);

    CChampCalendrier* m_pclCalendrier;  // borrowed
    CDateCalendrier m_clDate;
    CCadreLibelleAvecSurcharge m_clStyle;
};

// The calendar's maker of its day objects (one reference for the calendar).
CJourCalendrier* OBJ_pclCreeJourCalendrier(CChampCalendrier* pclCalendrier, const CDateCalendrier& clDate);
