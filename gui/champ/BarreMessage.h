// The status bar of a main window (CBarreMessage) and the cell object its
// record describes (CCaseStatusBar). This back end shows no status bar: the
// window reader reads the bar's record so that the stream stays aligned,
// and every cell is read into a temporary object and dropped, so the bar
// never holds a cell.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/strings/Tstring.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CFenCommun;
class CFenPrincipale;
class CKVBuffer;
class CLibelle;
class IContextePolice;
class QWidget;

// A cell of the status-bar record, alive only while its record is read.
class CCaseStatusBar : public CObjetAPCodeOBJ {
public:
    // Versions the reader accepts.
    static constexpr uint32_t VERSION_MIN = 1;
    static constexpr uint32_t VERSION_MAX = 101;
    // A lower bound of a cell record's size: version, size, empty name,
    // identifier, empty text, value, empty text, value (the caption takes
    // at least one byte more).
    static constexpr size_t TAILLE_MIN = 4 + 4 + 1 + 8 + 1 + 4 + 1 + 4;

    CCaseStatusBar() = default;
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 62; }

    // Fields kept from the record.
    int32_t nGetValeur1() const { return m_nValeur1; }
    int32_t nGetValeur2() const { return m_nValeur2; }
    const int32_t* pnGetValeurs3() const { return m_anValeurs3; }
    const CTString& sGetTexte1() const { return m_sTexte1; }
    const CTString& sGetTexte2() const { return m_sTexte2; }
    const CTString& sGetTexte3() const { return m_sTexte3; }

    friend CKVBuffer& operator>>(CKVBuffer& clBuffer, CCaseStatusBar& clCase);

private:
    int32_t m_nValeur1 = 0;
    int32_t m_nValeur2 = 0;
    int32_t m_anValeurs3[4] = {0, 0, 0, 0};
    int32_t m_nReserve = 0;
    CTString m_sTexte1;
    CTString m_sTexte2;
    CTString m_sTexte3;
    CTString m_sTexte4;  // not in the record
    uint32_t m_clCouleur1 = 0xFBADC0DE;
    uint32_t m_clCouleur2 = 0xFBADC0DE;
};

// Reads a cell record: version (1 to 101; 10014 below, 10084 above), size
// counted from its own first byte (0: unchecked), name, identifier, first
// text, first value, a caption (read and dropped), second text, second
// value; from version 2 a reserved word, from 3 four more values, from 4 a
// third text, from 5 an image-style flag and, when it is not 0, an image
// style (read and dropped). A size larger than what was read skips the
// rest; a smaller one, or one past the buffer, throws 10011.
CKVBuffer& operator>>(CKVBuffer& clBuffer, CCaseStatusBar& clCase);

// The status bar of a main window.
class CBarreMessage {
public:
    static constexpr uint32_t VERSION_MIN = 1;
    static constexpr uint32_t VERSION_MAX = 101;

    // The caption takes the window's font context (none without a window).
    explicit CBarreMessage(CFenPrincipale* pclFenetre);
    virtual ~CBarreMessage();
    CBarreMessage(const CBarreMessage&) = delete;
    CBarreMessage& operator=(const CBarreMessage&) = delete;

    // The window interface of the bar: no identity, no window part.
    virtual uint32_t dwGetId() { return 0; }
    virtual CFenCommun* vpclGetFenCommun() { return nullptr; }
    virtual const wchar_t* vpszGetName_DBG() { return L"?"; }
    virtual void Attach(QWidget*) {}
    virtual void Detach() {}
    virtual void* pIQueryInterface() { return nullptr; }

    // The owning window's font context, null without a window.
    IContextePolice* piGetContextePolice();
    // No native bar on this platform.
    QWidget* hCreate(QWidget*) { return nullptr; }
    int onKVChildDrawItem() { return 1; }
    int onSetText() { return 0; }
    int onPaint() { return 0; }

    CFenPrincipale* pclGetFenetre() const { return m_pclFenetre; }
    // Always 0: cells are read and dropped.
    int nGetNbCase() const { return static_cast<int>(m_tabCases.nGetNbElement()); }

    // Reads the status-bar record: version (1 to 101), the signed cell count
    // (0 or less: none), the cells, then the tail size (0: nothing follows;
    // otherwise counted from its own first byte, checked as a cell's size).
    // A count that the bytes left cannot hold throws 10011 before any cell
    // is built.
    friend CKVBuffer& operator>>(CKVBuffer& clBuffer, CBarreMessage& clBarre);

private:
    CTString m_sTexte;
    CFenPrincipale* m_pclFenetre;  // not referenced
    CLibelle* m_pclLibelle;
    int32_t m_nValeur1 = 0;
    int32_t m_nValeur2 = 0;
    CTTableau<CCaseStatusBar*> m_tabCases;
};

CKVBuffer& operator>>(CKVBuffer& clBuffer, CBarreMessage& clBarre);
