/*
 * Exports marked symbols while the library is built, imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(TRELLOW_BUILD)
#define TRELLOW_EXPORT Q_DECL_EXPORT
#else
#define TRELLOW_EXPORT Q_DECL_IMPORT
#endif
