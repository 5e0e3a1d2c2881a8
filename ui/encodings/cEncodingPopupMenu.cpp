#include "cEncodingPopupMenu.h"

#include "EncodingServer.h"

cEncodingPopupMenu::cEncodingPopupMenu(QWidget* parent) : QComboBox(parent) {
    for (const std::string& name : EncodingServer::GetEncodingNames())
        addItem(QString::fromStdString(name));
}
