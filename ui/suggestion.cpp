/*
 * Ties the advice dialog to its template number through CDialog's constructor.
 */
#include "suggestion.h"

#include "resource.h"

suggestion::suggestion(CDialog* parent) : CDialog(res::kAdviceDialog, parent) {}
