// The persistence of a chart's parameters: the host's persistence service
// ("Persistance") as the charts module asks for it. The chart keeps its
// parameter document there under "<support's root>\KVGRF\<chart name>",
// with the checksum that says for which kind and title it was saved
// (Graphe::AutoRestaureParametre, Graphe::AutoSauveParametre).
#pragma once

class CXError;
class Graphe;
class ILibShop;
class IPersistance;
class IVM;

// How the charts module asks the shop's keyed query for the service.
constexpr int GRF_PERSISTANCE_COMPOSANTE = 6;
constexpr int GRF_PERSISTANCE_VERSION = 5;
constexpr int GRF_PERSISTANCE_COMPAT_SINCE = 1;
// The execution product code under which nothing is restored or saved.
constexpr int GRF_CODE_PRODUIT_SANS_PERSISTANCE = 30;

// The persistence service with one reference for the caller, or null: needs
// a virtual machine (whose services key the shop's keyed query takes) and a
// library shop; a refusal of the shop is reported in pclErreur.
IPersistance* GRF_piGetIPersistanceSTD(IVM* piVM, ILibShop* piBoutique, CXError* pclErreur);

// The library shop a chart asks for the XML manager and the persistence
// service: the one of its module data, else the module's own.
ILibShop* GRF_piBoutiqueGraphe(const Graphe& clGraphe);
