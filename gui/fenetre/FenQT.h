// The Qt side of every window and control: CFenQT holds the one QWidget that
// shows the object on screen and, through its static members, the
// module-wide table that finds the object of any widget. CFenCommunQT
// (FenCommunQT.h) joins it with the portable part CFenCommun. GUI thread
// only: the table has no lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/objects/Objet.h"

class CFenCommun;
class CFenQT;
class QWidget;
struct tagRECT;

// The module's map from widget to object: the key is the widget pointer
// itself, compared as a pointer. It owns neither the widgets nor the
// objects. Every widget has one entry at most: the entries lie in an index
// by address (open addressing, no allocation per entry, made with the first
// entry).
class CTableOfWidgetToCFenQT final {
public:
    // Binds the widget to the object, replacing an earlier binding; a null
    // object removes the widget's entry. A null widget is ignored.
    void SaveAssociation(QWidget* pWidget, CFenQT* pclFen);
    // The bound object, or null.
    CFenQT* pclGetFenQT(QWidget* pWidget) const;

    // The key bound to the value (a null key too), replacing its earlier
    // value; its entry removed (false when absent); every entry removed.
    void AjouteDYN(const void* pCle, void* pValeur);
    bool bSupprime(const void* pCle);
    void SupprimeTout();
    // The number of entries.
    int nGetNbElement() const { return m_nNbElement; }

private:
    struct STCase {
        const void* pCle = nullptr;
        void* pValeur = nullptr;
        bool bOccupe = false;
    };
    // Linear probing over a power-of-two array kept at most half full; a
    // removal moves the entries that follow back (no tombstones).
    std::vector<STCase> m_tab;
    int m_nNbElement = 0;
    std::size_t _nPlace(const void* pCle) const;
    std::size_t _nDebut(const void* pCle) const;
};

class CFenQT : public CObjet {
public:
    CFenQT() = default;
    CFenQT(const CFenQT&) = delete;
    CFenQT& operator=(const CFenQT&) = delete;
    // Unbinds the widget still held and deletes it.
    ~CFenQT() override;

    // ---- Virtual operations, in slot order after those of CObjet ----
    // The widget was destroyed by someone else (Qt, its parent): unbinds it
    // and forgets it without deleting it.
    virtual void vNotifieDetruit();
    // Repaints the rectangle, in the widget's coordinates (null: the whole
    // widget); the flags are not used.
    virtual void Invalidate(const tagRECT* pRect, unsigned nFlags);
    // The widget that takes part in the tab order and in the focus test.
    virtual QWidget* vpclGetWidgetPourTabulation() { return m_pWidget; }
    virtual CFenCommun* vpclGetFenCommun() { return nullptr; }

    // ---- The widget table (module-wide) ----
    // Creates the table (module start); a table already made is kept.
    static void InitializeAll(void* hInstance);
    // Deletes the table and forgets it (module stop).
    static void ClearAll();
    // Binds the widget to the object (null object: unbinds). Nothing
    // without a table or without a widget.
    static void SaveWindowInWidget(CFenQT* pclFen, QWidget* pWidget);
    // The object of the widget; null for a null widget (the table is not
    // consulted), an unbound one, or without a table.
    static CFenQT* pclGetWindowFromWidget(QWidget* pWidget);
    // The table while the module runs, else null.
    static CTableOfWidgetToCFenQT* s_pclGetTable() { return ms_pclTable; }

    // ---- The widget ----
    // Unbinds the current widget (when there is one) and stores the new
    // one, without binding it. A widget replaced by another one is deleted;
    // null only forgets it (its owner, or Qt, is destroying it).
    void SetWidget(QWidget* pWidget);
    // As vNotifieDetruit.
    void Destroy();
    QWidget* pGetWidget() const { return m_pWidget; }

protected:
    QWidget* m_pWidget = nullptr;  // owned; null before creation and after Qt destroyed it

private:
    static CTableOfWidgetToCFenQT* ms_pclTable;
};
