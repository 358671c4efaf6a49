// The dynamic object interfaces through which the virtual machine and the
// modules reach each other's language objects. IInterfaceObjetBase carries
// the reference count; IObjetBase adds the long table of typed casts, each
// answering null unless the object implements that interface. The slot
// order is shared with the virtual machine and every module: never reorder,
// insert or remove an operation.
#pragma once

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
class MosaMarqueur;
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
    virtual MosaMarqueur* vpclCastToMosaMarqueur() { return nullptr; }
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

// A value object of the virtual machine (values of type 143). The modules use
// only its reference count; its other operations belong to the virtual
// machine.
class IObjetAny : public IInterfaceObjetBase {
protected:
    ~IObjetAny() = default;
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
