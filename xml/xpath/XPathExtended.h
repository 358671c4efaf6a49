// The module's XPath contexts. Every XPath context the module creates comes
// from pxmlCreeContexteXPath, which adds five functions of our own to
// libxml2's core library (no namespace):
//   equal(s1, s2 [, mode])    true when the texts compare equal
//   compare(s1, s2 [, mode])  the comparison result as a number
//   start(s1, s2 [, mode])    true when s1 begins with s2
//   min(node-set), max(node-set)  from 0, NaN values ignored
// The mode is the text comparison's flags (1 ignores case, 2 ignores
// accents, 3 both, the default); 0 compares the UTF-8 bytes.
#pragma once

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

// A new XPath context on the document (which may be null), carrying the five
// functions; null when libxml2 cannot make one. Free with
// xmlXPathFreeContext.
xmlXPathContextPtr pxmlCreeContexteXPath(xmlDocPtr pxmlDoc);

// Registers the five functions on an existing context; false on failure.
bool bEnregistreFonctionsXPath(xmlXPathContextPtr pxmlContexte);

// The functions themselves, in libxml2's calling form. Errors are libxml2's
// XPath errors: 12 invalid arity, 11 invalid type, 23 stack error; nothing is
// pushed then.
void xmlXPathEqualFunction(xmlXPathParserContextPtr ctxt, int nargs);
void xmlXPathCompareFunction(xmlXPathParserContextPtr ctxt, int nargs);
void xmlXPathStartFunction(xmlXPathParserContextPtr ctxt, int nargs);
void xmlXPathMinFunction(xmlXPathParserContextPtr ctxt, int nargs);
void xmlXPathMaxFunction(xmlXPathParserContextPtr ctxt, int nargs);
// Shared body of equal and compare: pops the arguments and gives the
// comparison result; false when an error was raised.
bool __xmlXPathCompareFunction(xmlXPathParserContextPtr ctxt, int nargs, int* pnResultat);
