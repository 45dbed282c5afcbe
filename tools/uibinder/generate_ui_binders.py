#!/usr/bin/env python3
"""Writes the generated UI component classes and package binders.

Reads the class table (ui/binder/UIBinderTable.txt) and the package descriptions (assets/UI/<name>.json), checks
every row against its package (the item, its base kind, each member's name, kind and index, the page constants)
and writes one header and one source per package plus GeneratedUI.h/.cpp, the index of every generated class and
binder. Any disagreement is reported as "package P, component C, member M: why" and fails the run, so the build
never compiles classes that do not fit their packages.

    generate_ui_binders.py --table TABLE --packages DIR --out DIR
"""

import argparse
import json
import os
import re
import sys

CHILD_KINDS = {
    "text": "toolkit::GTextField",
    "image": "toolkit::GImage",
    "button": "toolkit::GButton",
    "loader": "toolkit::GLoader",
    "list": "toolkit::GList",
    "graph": "toolkit::GGraph",
    "group": "toolkit::GGroup",
    "progressBar": "toolkit::GProgressBar",
    "textInput": "toolkit::GTextInput",
    "comboBox": "toolkit::GComboBox",
    "component": "toolkit::GComponent",
}
BASES = {
    "component": "toolkit::GComponent",
    "button": "IconStyleButton",
    "progressBar": "toolkit::GProgressBar",
    "plain": None,
}
ITEM_KINDS = {"component": "component", "button": "button", "progressBar": "progressBar",
              "comboBox": "comboBox", "picture": "image"}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class Failure(Exception):
    pass


class Row:
    def __init__(self, line_no, package, cls, base, members, pages):
        self.line_no = line_no
        self.package = package
        self.cls = cls
        self.base = base
        self.members = members  # [(name, kind, index)]
        self.pages = pages  # [(name, value)]
        self.url = ""


def read_table(path, errors):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line_no, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            cells = [c.strip() for c in line.split("|")]
            cells += [""] * (5 - len(cells))
            if len(cells) != 5:
                errors.append(f"{path}:{line_no}: a row has package | class | base | members | page constants")
                continue
            package, cls, base, member_text, page_text = cells
            where = f"{path}:{line_no}: package {package}, component {cls}"
            if not IDENT.match(package) or not IDENT.match(cls):
                errors.append(f"{where}: the package and class must be names")
                continue
            if base not in BASES:
                errors.append(f"{where}: unknown base \"{base}\"")
                continue
            members, pages = [], []
            for part in filter(None, (p.strip() for p in member_text.split(";"))):
                words = part.split()
                if len(words) != 3 or not IDENT.match(words[0]) or not words[2].isdigit():
                    errors.append(f"{where}: member \"{part}\" is not \"name kind index\"")
                    continue
                members.append((words[0], words[1], int(words[2])))
            for part in filter(None, (p.strip() for p in page_text.split(";"))):
                words = part.split()
                if len(words) != 2 or not IDENT.match(words[0]) or not words[1].isdigit():
                    errors.append(f"{where}: page constant \"{part}\" is not \"Name value\"")
                    continue
                pages.append((words[0], int(words[1])))
            if base == "plain" and members:
                errors.append(f"{where}: a plain class binds no members")
            rows.append(Row(line_no, package, cls, base, members, pages))
    return rows


def read_packages(folder, errors):
    """Every package description in the folder, by name."""
    packages = {}
    ids = {}
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".json"):
            continue
        name = file[:-5]
        try:
            with open(os.path.join(folder, file), encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            errors.append(f"package {name}: the description cannot be read: {e}")
            continue
        if not isinstance(doc, dict) or doc.get("name") != name:
            errors.append(f"package {name}: the description's name is not \"{name}\"")
            continue
        pid = doc.get("id", "")
        if not (isinstance(pid, str) and len(pid) == 8 and pid.isalnum() and pid.isascii()):
            errors.append(f"package {name}: the package id \"{pid}\" is not 8 letters or digits")
            continue
        if pid in ids:
            errors.append(f"package {name}: the package id \"{pid}\" is also the id of {ids[pid]}")
            continue
        ids[pid] = name
        items = {}
        for item in doc.get("items", []):
            if not isinstance(item, dict) or not isinstance(item.get("name"), str):
                errors.append(f"package {name}: an item has no name")
                continue
            iid = item.get("id", "")
            if not (isinstance(iid, str) and 5 <= len(iid) <= 7 and iid.isalnum() and iid.isascii()):
                errors.append(f"package {name}, component {item['name']}: the item id \"{iid}\" is not 5 to 7 "
                              f"letters or digits")
                continue
            items[item["name"]] = item
        packages[name] = {"id": pid, "doc": doc, "items": items}
    return packages


def resolve(src, package, packages):
    """(package name, item) that a child's src names, or None."""
    if not isinstance(src, str) or not src.startswith("ui://"):
        return None
    rest = src[5:]
    if "/" in rest:
        pname, iname = rest.split("/", 1)
        pkg = packages.get(pname)
        return (pname, pkg["items"][iname]) if pkg and iname in pkg["items"] else None
    pid, iid = rest[:8], rest[8:]
    for pname, pkg in packages.items():
        if pkg["id"] == pid:
            for item in pkg["items"].values():
                if item.get("id") == iid:
                    return (pname, item)
    return None


def page_constants(item):
    """The constants the item's controllers give: one per named page of a controller named cont_ + name."""
    out = []
    for controller in item.get("controllers", []):
        cname = controller.get("name", "")
        if not cname.startswith("cont_") or len(cname) <= 5:
            continue
        stem = cname[5:]
        prefix = stem[0].upper() + stem[1:].lower()
        for index, page in enumerate(controller.get("pages", [])):
            if page:
                out.append((prefix + "_" + page.replace(" ", "_"), index))
    return out


def article(word):
    return ("an " if word[:1] in "aeiou" else "a ") + word


def check_row(row, rows_by_package, packages, errors):
    def fail(member, why):
        errors.append(f"package {row.package}, component {row.cls}, member {member}: {why}")

    pkg = packages.get(row.package)
    if not pkg:
        errors.append(f"package {row.package}, component {row.cls}: no package description "
                      f"assets/UI/{row.package}.json")
        return
    item = pkg["items"].get(row.cls)
    if item is None:
        errors.append(f"package {row.package}, component {row.cls}: the package has no such item")
        return
    row.url = "ui://" + pkg["id"] + item["id"]
    item_type = item.get("type", "component")
    if row.base != "plain" and item_type != row.base:
        errors.append(f"package {row.package}, component {row.cls}: the item is {article(item_type)}, "
                      f"the class {article(row.base)}")
    children = sorted(item.get("children", []), key=lambda c: c.get("sortingOrder", 0))
    controllers = item.get("controllers", [])
    transitions = item.get("transitions", [])
    names = set()
    for name, kind, index in row.members:
        if name in names:
            fail(name, "bound twice")
        names.add(name)
        if kind in ("controller", "transition"):
            space = controllers if kind == "controller" else transitions
            if index >= len(space):
                fail(name, f"there is no {kind} {index}")
            elif space[index].get("name") != name:
                fail(name, f"{kind} {index} is named \"{space[index].get('name')}\"")
            continue
        if index >= len(children):
            fail(name, f"there is no child {index}")
            continue
        child = children[index]
        if child.get("name") != name:
            fail(name, f"child {index} is named \"{child.get('name')}\"")
            continue
        target = resolve(child["src"], row.package, packages) if "src" in child else None
        if "src" in child and target is None:
            fail(name, f"child {index} names a missing item {child['src']}")
            continue
        actual = child.get("kind") if target is None else ITEM_KINDS.get(target[1].get("type", "component"))
        if kind in CHILD_KINDS:
            if actual != kind:
                fail(name, f"child {index} is {article(actual or 'child')}, not {article(kind)}")
        elif kind in rows_by_package.get(row.package, {}):
            if target is None or target[0] != row.package or target[1].get("name") != kind:
                fail(name, f"child {index} is not built from the item {kind} of its package")
        else:
            fail(name, f"unknown kind \"{kind}\"")
    if page_constants(item) != row.pages:
        shown = "; ".join(f"{n} {v}" for n, v in page_constants(item)) or "none"
        fail("(page constants)", f"the controllers' pages give {shown}")


def member_type(row, kind):
    if kind in CHILD_KINDS:
        return CHILD_KINDS[kind]
    if kind == "controller":
        return "toolkit::Controller"
    if kind == "transition":
        return "toolkit::Transition"
    return f"::UI::{row.package}::{kind}"


def full_name(row):
    return f"UI.{row.package}.{row.cls}"


def header(package, rows):
    out = ["#pragma once",
           f"// Generated from ui/binder/UIBinderTable.txt and assets/UI/{package}.json by tools/uibinder: not edited by hand.",
           "#include <cstdint>", "#include <memory>", "",
           '#include "platform/toolkit/Controller.h"', '#include "platform/toolkit/GKinds.h"',
           '#include "platform/toolkit/Transition.h"', '#include "ui/control/IconStyleButton.h"', "",
           f"namespace UI::{package} {{", ""]
    for row in rows:
        out.append(f"class {row.cls};")
    out.append("")
    for row in rows:
        base = BASES[row.base]
        out.append(f"class {row.cls}" + (f" : public {base} {{" if base else " {"))
        out.append("public:")
        if base:
            out.append(f'    static constexpr const char* URL = "{row.url}";')
        for name, value in row.pages:
            out.append(f"    static constexpr int32_t {name} = {value};")
        if base:
            for name, kind, _ in row.members:
                out.append(f"    {member_type(row, kind)}* {name} = nullptr;")
            out.append("")
            out.append(f"    // The item built from package \"{package}\"; null until the package is added.")
            out.append(f"    static std::shared_ptr<::UI::{package}::{row.cls}> CreateInstance();")
            out.append("    void OnConstruct() override;")
        out.append("};")
        out.append("")
    if any(r.base != "plain" for r in rows):
        out.append(f"// Makes the toolkit build every component above as its class.")
        out.append(f"class {package}Binder {{")
        out.append("public:")
        out.append("    static void BindAll();")
        out.append("};")
        out.append("")
    out.append(f"}}  // namespace UI::{package}")
    return "\n".join(out) + "\n"


def source(package, rows):
    out = [f"// Generated from ui/binder/UIBinderTable.txt and assets/UI/{package}.json by tools/uibinder: not edited by hand.",
           f'#include "UI/{package}.h"', "", '#include "platform/toolkit/UIPackage.h"',
           '#include "ui/binder/UIBindUtil.h"', "", f"namespace UI::{package} {{", ""]
    bound = [r for r in rows if r.base != "plain"]
    for row in bound:
        q = f"::UI::{package}::{row.cls}"
        out.append(f"std::shared_ptr<{q}> {row.cls}::CreateInstance() {{")
        out.append(f'    return std::dynamic_pointer_cast<{q}>(toolkit::UIPackage::CreateObject("{package}", "{row.cls}"));')
        out.append("}")
        out.append("")
        out.append(f"void {row.cls}::OnConstruct() {{")
        out.append(f"    {BASES[row.base]}::OnConstruct();")
        for name, kind, index in row.members:
            if kind == "controller":
                call = f'UIBindUtil::BindController(*this, {index}, "{full_name(row)}", "{name}")'
            elif kind == "transition":
                call = f'UIBindUtil::BindTransition(*this, {index}, "{full_name(row)}", "{name}")'
            else:
                shown = kind if kind in CHILD_KINDS else f"UI.{package}.{kind}"
                call = (f'UIBindUtil::BindChild<{member_type(row, kind)}>(*this, {index}, "{shown}", '
                        f'"{full_name(row)}", "{name}")')
            out.append(f"    {name} = {call};")
        out.append("}")
        out.append("")
    if bound:
        out.append(f"void {package}Binder::BindAll() {{")
        for row in bound:
            q = f"::UI::{package}::{row.cls}"
            out.append(f'    UIBindUtil::Bind({q}::URL, "{full_name(row)}", [] {{ return std::make_shared<{q}>(); }});')
        out.append("}")
        out.append("")
    out.append(f"}}  // namespace UI::{package}")
    return "\n".join(out) + "\n"


def index_files(rows_by_package):
    h = ["#pragma once",
         "// Generated from ui/binder/UIBinderTable.txt by tools/uibinder: not edited by hand.",
         "// Every generated component class with its bound members, and every package binder.",
         "#include <cstdint>", "#include <memory>", "#include <vector>", "",
         '#include "platform/toolkit/GObject.h"', "", "namespace UI {", "",
         "enum class GeneratedSpace { Child, Controller, Transition };", "",
         "struct GeneratedField {",
         "    const char* name;",
         "    GeneratedSpace space;",
         "    int32_t index;",
         "    // A child's kind as the toolkit names it (\"text\", \"button\"...), or the generated class it is built as",
         "    // (\"UI.C505_tips.com_tipContent\"); empty for controllers and transitions.",
         "    const char* kind;",
         "};", "",
         "struct GeneratedClass {",
         "    const char* fullName;  // \"UI.<package>.<component>\"",
         "    const char* package;",
         "    const char* component;",
         "    const char* url;",
         "    std::vector<GeneratedField> fields;",
         "    std::shared_ptr<toolkit::GObject> (*createInstance)();",
         "    bool (*isInstance)(const toolkit::GObject*);",
         "    // The fields' current values in declaration order; the object must be an instance.",
         "    std::vector<const void*> (*fieldValues)(const toolkit::GObject&);",
         "};", "",
         "struct GeneratedBinder {",
         "    const char* package;",
         "    void (*bindAll)();",
         "};", "",
         "// In table order.",
         "const std::vector<GeneratedClass>& GeneratedClasses();",
         "// In descending order of the package name.",
         "const std::vector<GeneratedBinder>& GeneratedBinders();", "",
         "}  // namespace UI"]
    c = ["// Generated from ui/binder/UIBinderTable.txt by tools/uibinder: not edited by hand.",
         '#include "UI/GeneratedUI.h"', ""]
    for package in sorted(rows_by_package):
        c.append(f'#include "UI/{package}.h"')
    c += ["", "namespace UI {", "", "const std::vector<GeneratedClass>& GeneratedClasses() {",
          "    static const std::vector<GeneratedClass> classes = {"]
    for package in rows_by_package:
        for row in rows_by_package[package].values():
            if row.base == "plain":
                continue
            q = f"::UI::{package}::{row.cls}"
            fields = []
            for name, kind, index in row.members:
                space = {"controller": "Controller", "transition": "Transition"}.get(kind, "Child")
                shown = "" if space != "Child" else (kind if kind in CHILD_KINDS else f"UI.{package}.{kind}")
                fields.append(f'{{"{name}", GeneratedSpace::{space}, {index}, "{shown}"}}')
            values = ", ".join(f"static_cast<const void*>(c.{name})" for name, _, _ in row.members)
            c.append(f'        {{"{full_name(row)}", "{package}", "{row.cls}", {q}::URL,')
            c.append(f"         {{{', '.join(fields)}}},")
            c.append(f"         [] {{ return std::static_pointer_cast<toolkit::GObject>({q}::CreateInstance()); }},")
            c.append(f"         [](const toolkit::GObject* o) {{ return dynamic_cast<const {q}*>(o) != nullptr; }},")
            if row.members:
                c.append(f"         [](const toolkit::GObject& o) {{")
                c.append(f"             const auto& c = dynamic_cast<const {q}&>(o);")
                c.append(f"             return std::vector<const void*>{{{values}}};")
                c.append("         }},")
            else:
                c.append("         [](const toolkit::GObject&) { return std::vector<const void*>{}; }},")
    c += ["    };", "    return classes;", "}", "",
          "const std::vector<GeneratedBinder>& GeneratedBinders() {",
          "    static const std::vector<GeneratedBinder> binders = {"]
    for package in sorted(rows_by_package, reverse=True):
        if any(r.base != "plain" for r in rows_by_package[package].values()):
            c.append(f'        {{"{package}", &::UI::{package}::{package}Binder::BindAll}},')
    c += ["    };", "    return binders;", "}", "", "}  // namespace UI"]
    return "\n".join(h) + "\n", "\n".join(c) + "\n"


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True)
    parser.add_argument("--packages", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--list-packages", action="store_true", help="print the table's package names and stop")
    args = parser.parse_args()
    errors = []
    rows = read_table(args.table, errors)
    rows_by_package = {}
    for row in rows:
        by_class = rows_by_package.setdefault(row.package, {})
        if row.cls in by_class:
            errors.append(f"package {row.package}, component {row.cls}: listed twice in the table")
        by_class[row.cls] = row
    if args.list_packages:
        print(";".join(rows_by_package))
        return 0
    packages = read_packages(args.packages, errors)
    for row in rows:
        check_row(row, rows_by_package, packages, errors)
    if errors:
        for e in errors:
            print(f"UI binder check: {e}", file=sys.stderr)
        return 1
    folder = os.path.join(args.out, "UI")
    os.makedirs(folder, exist_ok=True)
    for package, by_class in rows_by_package.items():
        write_if_changed(os.path.join(folder, f"{package}.h"), header(package, list(by_class.values())))
        write_if_changed(os.path.join(folder, f"{package}.cpp"), source(package, list(by_class.values())))
    h, c = index_files(rows_by_package)
    write_if_changed(os.path.join(folder, "GeneratedUI.h"), h)
    write_if_changed(os.path.join(folder, "GeneratedUI.cpp"), c)
    # Always touched: the build's record that the check ran on the current inputs.
    with open(os.path.join(folder, "generated.stamp"), "w", encoding="utf-8") as f:
        f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
