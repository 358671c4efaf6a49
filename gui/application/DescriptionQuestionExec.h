// Question descriptions: what a question dialog of the application language
// shows (message, kind, image, buttons, default and cancel buttons, title)
// and optionally the description of a pre-configured input control. The
// language functions build them in memory; they are also read from marked
// sections (a description, a button, a list keyed by identifier). Readers
// answer false with the error in the caller's CXError: 10201 damaged or
// truncated, 10202 for a newer reader, 10203 too old.
#pragma once
#include <cstdint>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "base/platform/KVUnknown.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"

class CKVBufferMark;
class CXError;

class CQuestionBoutonExec {
public:
    explicit CQuestionBoutonExec(int nValeurRetour = 0) : m_nValeurRetour(nValeurRetour) {}
    CQuestionBoutonExec(const CQuestionBoutonExec&) = default;
    CQuestionBoutonExec& operator=(const CQuestionBoutonExec&) = delete;

    // A marked section: header (reader level 0, any version), caption,
    // second text, return value; the reader ends at the section's end.
    bool bDeserialize(CKVBufferMark& clBuffer, CXError* pclErreur);

    CTString m_sLibelle;
    CTString m_sTexte2;  // not shown by the dialogs
    int32_t m_nValeurRetour;
};

class CDescriptionQuestionExec {
public:
    // Kinds (the dialog's icon).
    enum : int32_t { TYPE_AUCUN = 0, TYPE_QUESTION = 1, TYPE_AVERTISSEMENT = 2, TYPE_INFORMATION = 3 };

    CDescriptionQuestionExec() = default;
    // A copy of every field; the buttons and the input control's bytes are
    // copies of their own.
    CDescriptionQuestionExec(const CDescriptionQuestionExec& cl);
    CDescriptionQuestionExec& operator=(const CDescriptionQuestionExec&) = delete;
    ~CDescriptionQuestionExec();

    // Appends a button with that caption, answering (buttons before it) + 1.
    void AjouteBouton(const wchar_t* pszLibelle);
    // The same with the module's message nId as caption (empty when absent).
    void AjouteBoutonFromIDRes(unsigned nId);

    // Reads a description from a marked section (header: reader level 1, any
    // version). Buttons read are appended. A button count or an input
    // control size larger than the bytes left in the section gives 10201
    // with the reader at the section's end, as does any failure after the
    // header.
    bool bDeserialize(CKVBufferMark& clBuffer, CXError* pclErreur);

    int nGetNbBouton() const { return m_tabBouton.nGetNbElement(); }
    CQuestionBoutonExec* pclGetBouton(int i) const { return i >= 0 && i < nGetNbBouton() ? m_tabBouton[i] : nullptr; }

    uint64_t m_nIdentifiant = 0;  // key; also names the dialog's input control
    CTString m_sMessage;
    int32_t m_nType = TYPE_INFORMATION;
    CTString m_sImage;
    int32_t m_nBoutonDefaut = 0;     // 0-based, -1 none
    int32_t m_nBoutonAnnulation = 0;  // 0-based, -1 none (Escape)
    CTString m_sTitre;               // set at run time, not stored
    CTTableauPtr<CQuestionBoutonExec> m_tabBouton;  // owned, in display order
    int32_t m_nTypeChampSaisie = 0;  // type id of the input control, 0 none
    CSimpleBuffer m_clDescriptionChampSaisie;  // its serialised description

private:
    void _SupprimeBoutons();
};

// Descriptions keyed by their identifier; owns them. Counted: released with
// dwRelease.
class CListeDescriptionQuestionExec : public CKVUnknown, public CHashTableBounce {
public:
    CListeDescriptionQuestionExec();
    ~CListeDescriptionQuestionExec() override;

    // A marked section (header: reader level 0, any version): count, then
    // the descriptions. Of two with the same identifier the first read
    // stays. A description that fails ends the reading (false) at the end
    // of the list's section.
    bool bDeserialize(CKVBufferMark& clBuffer, CXError* pclErreur);
    // The description with that identifier, or null with error 10200.
    CDescriptionQuestionExec* pclGetQuestion(uint64_t nIdentifiant, CXError* pclErreur) const;
};
