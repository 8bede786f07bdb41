#ifndef CVARIANTDELEGATEPRIVATE_H
#define CVARIANTDELEGATEPRIVATE_H

// What the delegate keeps beyond its signal mapper and timer; kept out of
// the exported class so that it may grow without changing its layout.
struct CVariantDelegatePrivate
{
};

#endif // CVARIANTDELEGATEPRIVATE_H
