/*
 * Carries one control's value to or from a dialog member, in the direction the DataExchange holds.
 */
#include "dataexchange.h"

#include "dialoghost.h"

void DDX_Text(DataExchange& dx, int id, std::string& value)
{
    DialogHost& host = dx.Host();
    if (dx.IsSaving())
        value = host.GetControlText(id);
    else if (host.GetControlText(id) != value)   // an unchanged box keeps its cursor and undo history
        host.SetControlText(id, value);
}

void DDX_CBIndex(DataExchange& dx, int id, int& index)
{
    DialogHost& host = dx.Host();
    // Loading sets the list only when its line differs from `index`.
    if (dx.IsSaving())
        index = host.GetListSelection(id);
    else if (host.GetListSelection(id) != index)
        host.SetListSelection(id, index);
}
