// The dynamic object interfaces through which the virtual machine and the
// modules reach each other's language objects. IInterfaceObjetBase carries
// the reference count; IObjetBase adds the long table of typed casts, each
// answering null unless the object implements that interface; IObjetComposante
// is the module-object protocol (native pointer, real type, companion, copy,
// comparison); IObjetCible and IObjetSource are the two sides of a value
// binding. The slot orders are shared with the virtual machine and every
// module: never reorder, insert or remove an operation.
#pragma once
#include <cstddef>

class IObjetBase;
class IObjetAPCodeOBJ;
class IObjetAPCodePage;
class IObjetAPCodeETA;
class IObjetAPCodeGRF;
class IObjetComposante;
class IObjetEnumerateurSimple;
class IObjetEnumerateurDouble;
class IObjetEnumerateurDoubleID;
class IObjetCollection;
class IObjetTableau;
class IObjetSousElement;
class IObjetExtracteur;
class IObjetSource;
class IObjetCible;
class CGeneriqueObjet;
class IObjetCollectionCle;
class IObjetTableauCle;
class CObjetClasse;
class IObjetValeur;
class CObjetStructureDynamique;
class CObjetDotNet;
class IObjetAttribut;
class IRendezVousMosa;
class IPeriodiciteMosa;
class IKLCertificat;
class IPlanningRessources;
class ICDefinitionType;
class ICDescriptionElement;
class IAutomDriver;
class IKLTableau;
class IGeoPosition;
class IImageKL;
class IObjetDictionnaire;
class CObjetWinRT;
class ITcdPosition;
class IMosaOrgaElement;
class ITacheGanttMosa;
class IAppelMethode;
class IKLRecord;
class CKLCommunArray;
class CObjetAny;
class CObjetTableau;
class ILienGanttMosa;
class MosaTabValeursCellTBLR;
class CMosaValErreurTBLR;
class CMosaMarqueur;
class IMosaAdresse;
class IDocumentXLS;
class ITabValAny;
class IVM;
class CXError;
class IObjetAny;
class CObjetAssociatif;
class IKLRecordItem;
class IMiseEnPageXLS;
class CObjetAnyBase;
class IMosaCouleur;
class IObjetCollectionPourTableAvecModification;
class IValeurEnumeration;
class IToastMosa;
class ITableauExterne;
class ITypeDescription;
class IKLObjetComposante;
class IDumpMemoire;
class CCtxInfo;
class IOperationBlocUtiliserDans;
class CAny;
class ILiaisonSource;

// Answer of the module-object operations that an object does not implement
// (the virtual machine gives it its meaning).
constexpr int KV_E_NON_IMPLEMENTE = static_cast<int>(0x80000003u);

// The serialiser the virtual machine hands to an object's own serialisation:
// the format it serialises in, the bytes the object writes and the bytes it
// reads back. Its slots were placed once, here, and are marked "(chosen)".
class ISerialiseObjetComposante {
public:
    enum EFormat : int {};
    // 0 (chosen): the format of this serialisation.
    virtual EFormat veGetFormat() const = 0;
    // 1 (chosen): appends nTaille bytes to what is written; false when they
    // cannot be kept.
    virtual bool vbEcritOctets(const void* p, size_t nTaille) = 0;
    // 2 (chosen): the bytes to read, valid during the call (null when there
    // are none), and their count.
    virtual const void* vpGetOctets(size_t* pnTaille) const = 0;

protected:
    ~ISerialiseObjetComposante() = default;
};

// The reference-counted root of every dynamic object interface.
class IInterfaceObjetBase {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual IObjetBase* vpiGetObjetBase() { return nullptr; }
    virtual int vbDisponible() { return 1; }
    virtual void m32EmptyMethodIInterfaceObjetBase() const {}
    virtual void m33EmptyMethodIInterfaceObjetBase() const {}

protected:
    ~IInterfaceObjetBase() = default;
};

class IObjetBase : public IInterfaceObjetBase {
public:
    // The object itself, with one more reference.
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return this;
    }

    virtual int veGetFamille() { return 0; }
    virtual IObjetAPCodeOBJ* vpiGetIObjetAPCodeOBJ() { return nullptr; }
    virtual IObjetAPCodePage* vpiGetIObjetAPCodePage() { return nullptr; }
    virtual IObjetAPCodeETA* vpiGetIObjetAPCodeETA() { return nullptr; }
    virtual IObjetAPCodeGRF* vpiGetIObjetAPCodeGRF() { return nullptr; }
    virtual IObjetComposante* vpiGetIObjetComposante() { return nullptr; }
    virtual IObjetEnumerateurSimple* vpiGetIObjetEnumerateurSimple() { return nullptr; }
    virtual IObjetEnumerateurDouble* vpiGetIObjetEnumerateurDouble() { return nullptr; }
    virtual IObjetEnumerateurDoubleID* vpiGetIObjetEnumerateurDoubleID() { return nullptr; }
    virtual IObjetCollection* vpiGetIObjetCollection() { return nullptr; }
    virtual IObjetTableau* vpiGetIObjetTableau() { return nullptr; }
    virtual IObjetSousElement* vpiGetIObjetSousElement() { return nullptr; }
    virtual IObjetExtracteur* vpiGetIObjetExtracteur() { return nullptr; }
    virtual IObjetSource* vpiGetIObjetSource() { return nullptr; }
    virtual IObjetCible* vpiGetIObjetCible() { return nullptr; }
    virtual CGeneriqueObjet* vpclGetCGeneriqueObjet() { return nullptr; }
    virtual IObjetCollectionCle* vpiGetIObjetCollectionCle() { return nullptr; }
    virtual IObjetTableauCle* vpiGetIObjetTableauCle() { return nullptr; }
    virtual CObjetClasse* vpclGetCObjetClasse() { return nullptr; }
    virtual int vnGetVersionIObjetBase() { return 37; }
    virtual bool vbEgaliteObjet(IObjetBase*) { return false; }
    virtual IObjetValeur* vpiGetIObjetValeur() { return nullptr; }
    virtual CObjetStructureDynamique* vpclGetCObjetStructureDynamique() { return nullptr; }
    virtual CObjetDotNet* vpclGetCObjetDotNet() { return nullptr; }
    virtual int vnGetTypeAccesseur() { return 0; }
    virtual IObjetAttribut* vpiGetIObjetAttribut() { return nullptr; }
    virtual IRendezVousMosa* vpiGetIRendezVousMosa() { return nullptr; }
    virtual IPeriodiciteMosa* vpiGetIPeriodiciteMosa() { return nullptr; }
    virtual IKLCertificat* vpiGetIKLCertificat() { return nullptr; }
    virtual IPlanningRessources* vpiGetIPlanningRessources() { return nullptr; }
    virtual ICDefinitionType* vpiGetICDefinitionType() { return nullptr; }
    virtual ICDescriptionElement* vpiGetICDescriptionElement() { return nullptr; }
    virtual IAutomDriver* vpiGetIAutomDriver() { return nullptr; }
    virtual IKLTableau* vpiGetIKLTableau() { return nullptr; }
    virtual IGeoPosition* vpiGetIGeoPosition() { return nullptr; }
    virtual IImageKL* vpiGetIImageKL() { return nullptr; }
    virtual IObjetDictionnaire* vpiGetIObjetDictionnaire() { return nullptr; }
    virtual CObjetWinRT* vpclGetCObjetWinRT() { return nullptr; }
    virtual ITcdPosition* vpiGetITcdPosition() { return nullptr; }
    virtual IMosaOrgaElement* vpiGetIMosaOrgaElement() { return nullptr; }
    virtual ITacheGanttMosa* vpiGetITacheGanttMosa() { return nullptr; }
    // The call interface of a procedure object.
    virtual IAppelMethode* vpiGetIAppelMethode() { return nullptr; }
    virtual IKLRecord* vpiGetIKLRecord() { return nullptr; }
    virtual CKLCommunArray* vpclGetCKLCommunArray() { return nullptr; }
    virtual CObjetAny* vpclGetCObjetAny_OBSOLETE() { return nullptr; }
    virtual CObjetTableau* vpclGetCObjetTableau() { return nullptr; }
    virtual ILienGanttMosa* vpiGetILienGanttMosa() { return nullptr; }
    virtual MosaTabValeursCellTBLR* vpclGetMosaTabValeursCellTBLR() { return nullptr; }
    virtual CMosaValErreurTBLR* vpclGetCMosaValErreurTBLR() { return nullptr; }
    virtual CMosaMarqueur* vpclCastToMosaMarqueur() { return nullptr; }
    virtual IMosaAdresse* vpiCastToMosaAdresse() { return nullptr; }
    virtual IDocumentXLS* vpiCastToDocumentXLS() { return nullptr; }
    virtual ITabValAny* vpiGetITabValAny(IVM*, CXError*) { return nullptr; }
    virtual IObjetAny* vpiCastToObjetAny() { return nullptr; }
    virtual CObjetAssociatif* vpclGetCObjetAssociatif() { return nullptr; }
    virtual IKLRecordItem* vpiCastToIKLRecordItem() { return nullptr; }
    virtual IMiseEnPageXLS* vpiCastToMiseEnPageXLS() { return nullptr; }
    virtual CObjetAnyBase* vpclGetCObjetAnyBase() { return nullptr; }
    virtual IMosaCouleur* vpiGetMosaCouleur() { return nullptr; }
    virtual IObjetCollectionPourTableAvecModification* vpiGetIObjetCollectionPourTableAvecModification() {
        return nullptr;
    }
    virtual IValeurEnumeration* vpiGetValeurEnumeration() { return nullptr; }
    virtual IInterfaceObjetBase* vpiGetInterfaceObjetBase(int) { return nullptr; }
    virtual IToastMosa* vpiGetIToastMosa() { return nullptr; }
    virtual ITableauExterne* vpiAsITableauExterne() { return nullptr; }

protected:
    ~IObjetBase() = default;
};

// The module-object protocol, after the six operations of
// IInterfaceObjetBase (slots 6 to 29).
class IObjetComposante : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetComposante() { return 14; }
    // The native object.
    virtual void* vpGetObjetC() = 0;
    // The object's type description.
    virtual ITypeDescription* vpiGetTypeReel() = 0;
    // The companion on the virtual machine's side (no reference taken).
    virtual IKLObjetComposante* vpiGetKLObjetComposante() = 0;
    virtual void vSetKLObjetComposante(IKLObjetComposante* piCompagnon) = 0;
    virtual IObjetComposante* vpiGetObjetSynchronisation() = 0;
    virtual void vNotifieLiberationExplicite() = 0;
    virtual bool vbGetObjetC(void*& pObjet, ITypeDescription* piType, int n, CXError* pclErreur) = 0;
    virtual void* vpGetSafeObjetC(ITypeDescription* piType) = 0;
    virtual bool vbEgaliteObjet(IObjetComposante* piAutre) = 0;
    virtual int veDumpMemoire(const wchar_t* pszNom, IDumpMemoire* piDump, void*& pResultat) = 0;
    virtual bool vbSerialise(ISerialiseObjetComposante*, CXError*) { return false; }
    virtual bool vbDeserialise(ISerialiseObjetComposante*, CXError*) { return false; }
    virtual void* vpGetComparaison() { return nullptr; }
    virtual int veCompareGenerique(const CAny&, int&, CXError*) { return KV_E_NON_IMPLEMENTE; }
    virtual void vAvantAdoptionOrpheline(CCtxInfo*) {}
    virtual bool vbAutoriseCopieCollectionVersTableau() { return false; }
    virtual void* vpGetInterfaceC() { return nullptr; }
    // Becomes a copy of another object of the same class.
    virtual void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) = 0;
    virtual void vNotifieErreurInstance(IVM* piVM, CXError* pclErreur, int n) = 0;
    virtual void vNotifieInstanceOrpheline() = 0;
    virtual bool vbSerialisationSpecifique(ISerialiseObjetComposante::EFormat) { return false; }
    virtual void vReleaseContexte(CCtxInfo*) { vRelease(); }
    virtual int veGetOperationBlocUtiliserDans(IOperationBlocUtiliserDans*&, CCtxInfo*, CXError*) {
        return KV_E_NON_IMPLEMENTE;
    }
    virtual int vIsNull() { return 2; }

protected:
    ~IObjetComposante() = default;
};

// An object whose value is bound to a data source: only the six operations
// of IInterfaceObjetBase.
class IObjetCible : public IInterfaceObjetBase {
protected:
    ~IObjetCible() = default;
};

// An object that serves as a data source for value bindings.
class IObjetSource : public IInterfaceObjetBase {
public:
    virtual int vnGetVersionIObjetSource() = 0;
    // The source binding, with one more reference; null when none can be made.
    virtual ILiaisonSource* vpiGetILiaisonSource() = 0;
    virtual ~IObjetSource() = default;
};

class IMembreObjetAny;

// A value object of the virtual machine (values of type 143), made by the
// virtual machine's global factory (IGlobalFactory::piCreeObjetAny). The
// operations after the six of IInterfaceObjetBase are this system's order
// (the virtual machine implements them, modules only call them); a machine
// that gives no member answers null.
class IObjetAny : public IInterfaceObjetBase {
public:
    // 6: adds a member of that name (the one it has when the name is taken)
    // with one reference for the caller; null when it cannot.
    virtual IMembreObjetAny* vpiAjouteMembre(const wchar_t* pszNom, CXError* pclErreur) { return nullptr; }
    // 7: the member of that name with one reference; null when it has none.
    virtual IMembreObjetAny* vpiGetMembre(const wchar_t* pszNom) { return nullptr; }

protected:
    ~IObjetAny() = default;
};

// One member of a value object, or one element of an array member. Counted
// (the six operations of IInterfaceObjetBase); the member stays in its
// object when the caller's reference goes.
class IMembreObjetAny : public IInterfaceObjetBase {
public:
    // 6: the member takes a copy of the value (an array member stops being one).
    virtual bool vbSetValeur(const CAny* pclValeur, CXError* pclErreur) = 0;
    // 7: a copy of its value; a member that is an object gives a value of
    // type 143 holding it; an array member gives an empty value.
    virtual bool vbGetValeur(CAny* pclValeur, CXError* pclErreur) = 0;
    // 8: the member becomes a new empty object, with one reference for the
    // caller; null when it cannot.
    virtual IObjetAny* vpiDevientObjet(CXError* pclErreur) = 0;
    // 9: the member becomes an array (when it is not one) and appends an
    // element, handed with one reference for the caller; null when it cannot.
    virtual IMembreObjetAny* vpiAjouteElement(CXError* pclErreur) = 0;

protected:
    ~IMembreObjetAny() = default;
};

// The array of values held by values of type 83. The modules use only its
// reference count (its second and third operations); the rest belongs to
// whoever builds the array.
class ITabValAny {
public:
    virtual void vReserveITabValAny() {}
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;

protected:
    ~ITabValAny() = default;
};
