// Objects with code, generic part: every window, control, column or menu
// option that the application's language can name carries a name (with its
// standard form for lookups), a 64-bit identity under which the virtual
// machine finds its compiled event code, and neutral hooks towards the
// virtual machine, its parent and its sub-objects. CObjetAPCodeOBJ
// (ObjetAPCodeOBJ.h) is the GUI module's part on top of it.
#pragma once
#include <cstdint>

#include "base/objects/Objet.h"
#include "base/serial/STRStandard.h"
#include "base/strings/NomStandard.h"

class CAny;
class CKVBuffer;
class CTString;
class CXError;
class IVM;
class IObjetBase;
class IObjetAPCodeOBJ;
class IObjetAPCodeETA;
class IObjetAPCodePage;
class IObjetAPCodeGRF;
class IConvertisseurUniteEcran;
class INQContextExtended;
class CObjetAPCodeOBJ;

// Event numbers of compiled code (14 initialisation, 15 entry, 16 exit, 18
// click ...). Tables of them end with -1.
using eID_FEN_TRAITEMENT = int32_t;
// The scope of an execution warning about an object: 0 or 1.
enum ePORTEE_WARNING_EXEC : int32_t { PORTEE_WARNING_OBJET = 0, PORTEE_WARNING_FENETRE = 1 };

// Thrown by an accessor or a font operation that the object's class does
// not implement; the property path turns it into errors 10017, 10020, 10021.
class CXPropNomImplemente {};

// The standard form (mapping 3 of the locale service) of n characters of
// psz into pszOut, which holds at least n + 1 characters; terminated. The
// same mapping serves both sides of every name comparison.
void OBJ_StandardiseNom(wchar_t* pszOut, const wchar_t* psz, int n);

// A name on the stack whose standard form is built on first demand.
class CNomStandardPile final : public CNomStandard {
public:
    explicit CNomStandardPile(const wchar_t* psz) : CNomStandard(psz ? psz : L"") {}
    CNomStandardPile(const CNomStandardPile&) = delete;
    CNomStandardPile& operator=(const CNomStandardPile&) = delete;
    ~CNomStandardPile() { delete[] m_pszConstruit; }

protected:
    void __vConstruitNomStandard() const override;

private:
    mutable wchar_t* m_pszConstruit = nullptr;
};

// The identification record of GetIDSerializeTexte.
struct STIDSerializeTexte {
    uint64_t qwID;
    uint32_t dw1;
    uint32_t dw2;
};
static_assert(sizeof(STIDSerializeTexte) == 16);

class CObjetAPCode : public CObjet {
public:
    // A fresh identity from the module-wide counter, no name.
    CObjetAPCode();
    ~CObjetAPCode() override;
    CObjetAPCode(const CObjetAPCode&) = delete;
    CObjetAPCode& operator=(const CObjetAPCode&) = delete;

    // ---- Virtual operations, in slot order after those of CObjet ----
    // The display name, "" when none.
    virtual const wchar_t* pszGetName() const;
    virtual void SetName(const wchar_t* psz);
    // Sets a kept name: its standard form, a terminator, then the name as
    // written, in one array (the layout CSTRStandard reads); null clears it.
    static void s_SetNomStandard(CSTRStandard& clNom, const wchar_t* psz);
    virtual INQContextExtended* pclGetNQContext() = 0;
    // Sub-objects: error 10016 with the object's name, null.
    virtual CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur);
    virtual IVM* piGetVM() { return nullptr; }
    virtual IObjetAPCodeOBJ* PIGetObjetAPCodeOBJ() { return nullptr; }
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJFromName(const wchar_t*, int) { return nullptr; }
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJ() { return nullptr; }
    virtual IObjetAPCodeETA* PIGetObjetAPCodeETA() { return nullptr; }
    virtual const wchar_t* pszGetNomSource() { return nullptr; }
    virtual IObjetAPCodePage* PIGetObjetAPCodePage() { return nullptr; }
    virtual void* vpclGetObjetAPCodePageFromName(const wchar_t*, int) { return nullptr; }
    virtual void* vpclGetObjetAPCodePage() { return nullptr; }
    virtual int eGetFamille() = 0;
    virtual int nGetIDObjet() = 0;
    virtual IObjetAPCodeOBJ* PIGetParent() { return nullptr; }
    virtual IObjetAPCodeGRF* PIGetObjetAPCodeGRF() { return nullptr; }
    virtual IObjetAPCodeOBJ* PIGetObjetAPCodeOBJOwner() { return nullptr; }
    virtual void SetQWID(uint64_t qwID) { m_qwID = qwID; }
    virtual IObjetBase* piGetObjetBase() { return nullptr; }
    virtual bool vbSetTraitementChamp(void*) { return false; }
    // The object's event override handed to the virtual machine with each
    // event-code question, or null.
    virtual void* vpiGetTraitementChamp() { return nullptr; }
    virtual IObjetBase* piGetObjetCourantMosa() { return nullptr; }
    virtual int veGetOperationSousObjet() { return 1; }
    virtual CObjetAPCode* piGetSousObjetIndice(int nIndice, CXError* pclErreur);
    virtual CObjetAPCode* piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur);
    virtual void* vpclGetObjetAPCodeETA() { return nullptr; }
    virtual bool vbNePasGarderEnCache() { return false; }
    virtual void* vpiGetInterfaceGenerique() { return nullptr; }
    virtual void* vpiCastToIModeleAgendaAddRef() { return nullptr; }
    virtual bool vbEnModeFaa() { return false; }
    virtual void* vpiCastToIModeleTimeligneAddRef() { return nullptr; }
    virtual IObjetAPCodeOBJ* vpiGetParentGpu() { return nullptr; }
    virtual void* vpiCastToIModeleGanttAddRef() { return nullptr; }
    virtual bool vbIsValidExec() { return true; }
    virtual void vOnTraitementChampChange() {}
    virtual uint16_t vwGetTypePourPropriete() { return 31; }
    // Whether compiled code exists for n: upper 16 bits 1 a window message in
    // the lower 16 bits, otherwise an event number.
    virtual bool vbTraitementExiste(uint32_t n) = 0;
    virtual void* vpiGetITestableControleur() { return nullptr; }
    // The unit converter of the object, with one reference for the caller:
    // here one that converts nothing (ConvertisseurUniteEcran.h).
    virtual IConvertisseurUniteEcran* vpiGetConvertisseurUniteEcran();
    virtual const wchar_t* vpszGetNomOrigineClone() { return nullptr; }
    virtual void vGetNomPourTelemetrie(CTString&) {}
    virtual void* vpiGetExportOuImpressionNoRef() { return nullptr; }
    virtual void* vpiCastToIModeleDocTexteAddRef() { return nullptr; }
    virtual void vGetNomTypeEnClairPourLangue(CTString&, int) {}
    virtual void* vpiGetInterfacePourKL() { return PIGetInterface(); }
    // The object itself when nFlags without bit 4 is not 0 and the name
    // matches; null otherwise.
    virtual CObjetAPCode* pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags);
    virtual CObjetAPCode* vpclGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags);
    // Compares the standard forms; a side without text counts as "".
    virtual bool vbIsNamedStandard(const CNomStandard& clNom) const;
    // The interface aggregate, with one more reference.
    virtual void* PIGetInterface() { return pIQueryInterface(); }
    virtual void _vSerialize(CKVBuffer&) {}
    virtual void _vDeserialize(CKVBuffer&) {}
    virtual bool bInDessinZR() { return false; }

    // ---- Names ----
    bool bIsNamed(const wchar_t* psz) const;
    const CSTRStandard& clGetNomStandard() const { return m_clNom; }

    // ---- Identity ----
    uint64_t qwGetID() const { return m_qwID; }
    // A new identity from the module-wide counter; returns it.
    uint64_t GenerateNewID();
    void GetIDSerializeTexte(STIDSerializeTexte* pst) const;
    // The next value of the module-wide counter (zero at load).
    static uint32_t s_nGetCompteurID();

    // ---- Compiled code through the virtual machine ----
    // Whether compiled code exists for (identity, event); without a virtual
    // machine, bSansVM.
    bool bPossedeCode(eID_FEN_TRAITEMENT eEvenement, bool bSansVM);

protected:
    // Fills the error with 10016 and the object's name.
    void _ErreurSansSousObjet(CXError* pclErreur);

private:
    CSTRStandard m_clNom;
    uint64_t m_qwID;
};
