/*
 * Compares the serializer's text with literal expectations and reads it back with Qt's own DOM
 * parser rather than the project's reader, so a mistake shared by writer and reader would still
 * show.
 */
#include "filters/model/XmlSerializer.h"

#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

QDomDocument parsed(const char* text) {
    QDomDocument document;
    EXPECT_TRUE(document.setContent(QByteArray(text)));
    return document;
}

const std::string kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

} // namespace

TEST(XmlSerializer, WritesAttributesInAFixedOrder) {
    const QDomDocument document = parsed(
        R"(<root zeta="1" alpha="2"><v encoding="0" count="3" version="1" type="t"/></root>)");
    EXPECT_EQ(
        XmlSerializer::ToText(document),
        kDeclaration +
            R"(<root alpha="2" zeta="1"><v type="t" version="1" count="3" encoding="0"/></root>)");
}

TEST(XmlSerializer, WhatItWritesParsesBackUnchanged) {
    QDomDocument document;
    QDomElement root = document.createElement("root");
    document.appendChild(root);
    // White space in attributes is the delicate part: unescaped, a parser would turn the tab and
    // the line break into blanks.
    root.setAttribute("note", "tab\there\r\nline \"quoted\" <&>");
    QDomElement text = document.createElement("text");
    root.appendChild(text);
    text.appendChild(document.createTextNode("carriage\rreturn\r\nand & <markup> ]]> \xC3\xA9"));
    root.appendChild(document.createComment(" kept "));

    const std::string first = XmlSerializer::ToText(document);
    const QDomDocument back = parsed(first.c_str());
    EXPECT_EQ(back.documentElement().attribute("note"), root.attribute("note"));
    EXPECT_EQ(back.documentElement().firstChildElement("text").text(), text.text());
    // The parsed copy has to give the same bytes again, attributes and comment included.
    EXPECT_EQ(XmlSerializer::ToText(back), first);
}

TEST(XmlSerializer, RefusesCharactersXmlCannotHold) {
    QDomDocument document;
    QDomElement root = document.createElement("root");
    document.appendChild(root);
    // U+0007 cannot be written as a character reference in XML 1.0 either, so no escape could
    // store it.
    root.appendChild(document.createTextNode(QString("bell\x07")));
    EXPECT_THROW(XmlSerializer::ToText(document), RuntimeException);
}
