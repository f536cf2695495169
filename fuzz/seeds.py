#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora under fuzz/corpus: small inputs that reach each reader's
paths, made here from the data folder and from code (a model, a font), so that none is a large
stored file. Run from anywhere; the output is committed. CI adds the installed fonts of the game
to the font corpus when it runs (they are Debian's files, not ours to copy in)."""

import base64
import json
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
CORPUS = ROOT / "fuzz" / "corpus"


def write(folder, name, data):
    path = CORPUS / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data if isinstance(data, bytes) else data.encode())


def data_seeds():
    # The first byte picks the reader (fuzz/DataFileFuzz.cpp); 0 to 5 are seeded already.
    for selector, name in [(7, "input.json"), (8, "layers.json"), (9, "resources.json"), (10, "screen.json"),
                           (11, "services.json"), (12, "player.json")]:
        write("data", f"{selector}-{name}", bytes([selector]) + (DATA / name).read_bytes())


def panel_seeds():
    for path in sorted((DATA / "ui").glob("*.json")):
        if path.name != "index.json":
            write("panel", path.name, path.read_bytes())
    write("panel", "templates.json", json.dumps({
        "textStyles": {"default": {"size": 20, "colour": "#ffffff"}, "title": {"style": "default", "weight": "bold"}},
        "templates": {"Row": {"name": "Row{i}", "rect": [0, 0, 100, 20], "text": {"value": "{label} {i}", "style": "title"},
                              "vars": {"label": "{prefix}!"}}},
        "nodes": [{"name": "Panel", "tag": "Menu", "panel": {"keyboard": False}, "rect": [0, 0, 200, 200],
                   "children": [{"use": "Row", "vars": {"prefix": "A"}, "repeat": {"count": 3, "step": [0, 20]}},
                                {"name": "Go", "button": {"calls": [{"action": "Act"}, {"action": "Text", "text": "x"},
                                                                    {"action": "Number", "number": 2},
                                                                    {"show": "Panel.ref"}]},
                                 "ref": "Go.ref"},
                                {"name": "Check", "toggle": {"isOn": True, "calls": [{"action": "Control", "control": True}]}},
                                {"name": "Stick", "stick": {"radius": 40}, "touchOnly": True, "rect": [0, 0, 50, 50]}],
                   "ref": "Panel.ref"}]}))


def script_seeds():
    write("script", "every-input.txt", "\n".join([
        "# every kind of line", "0.5 click StartMenu/Play", "1 down MatchKickOffInfo/Start", "1.2 up MatchKickOffInfo/Start",
        "1.3 cancel GamePaused/Resume", "2 press Pass/Press", "2.5 release Pass/Press", "3 key Space", "3.1 keyup Space",
        "4 axis Horizontal -0.5", "5 pointer down", "5.1 pointer up", "6 connect 1 Xbox_Controller", "7 disconnect 1",
        "60 end", ""]))
    write("script", "replay.txt", "# a replay\n#   touchline --replay it --seed 7\n" +
          "".join(f"{t / 60:.4f} axis Vertical {(t % 3) - 1}\n" for t in range(0, 120, 7)))
    write("script", "bad-lines.txt", "1 click\n0.5 press X\nx end\n1e999 end\n")


def stored_seeds():
    # The first byte picks the reader (fuzz/StoredFilesFuzz.cpp): even the preferences, odd the achievements.
    write("stored", "preferences.json", b"\x00" + json.dumps({"Goal": 7, "Win": 2, "Day": 3, "Date": 20260102}).encode())
    write("stored", "achievements.txt", b"\x01CgkIscore1 100\nCgkIwin2 50.5\nbad line\nCgkIscore1 20\n")


def gltf_model(binary):
    """A small skinned model: one triangle on two joints, a clip, a material and extras."""
    positions = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
    normals = struct.pack("<9f", 0, 0, 1, 0, 0, 1, 0, 0, 1)
    uvs = struct.pack("<6f", 0, 0, 1, 0, 0, 1)
    joints = struct.pack("<12H", 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0)
    weights = struct.pack("<12f", 0.5, 0.5, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0)
    indices = struct.pack("<3H", 0, 1, 2) + b"\0\0"
    identity = struct.pack("<16f", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
    inverse = identity * 2
    times = struct.pack("<2f", 0, 1)
    rotations = struct.pack("<8f", 0, 0, 0, 1, 0, 0.7071, 0, 0.7071)
    blobs = [positions, normals, uvs, joints, weights, indices, inverse, times, rotations]
    views, offset = [], 0
    for blob in blobs:
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob)})
        offset += len(blob)
    data = b"".join(blobs)
    accessor = lambda view, kind, count, ctype=5126, **more: dict(bufferView=view, componentType=ctype, count=count, type=kind, **more)
    doc = {
        "asset": {"version": "2.0"},
        "scene": 0, "scenes": [{"nodes": [0, 2]}],
        "nodes": [{"name": "Root", "children": [1], "translation": [0, 1, 0]},
                  {"name": "Arm", "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]},
                  {"name": "Body", "mesh": 0, "skin": 0}],
        "skins": [{"joints": [0, 1], "inverseBindMatrices": 6}],
        "meshes": [{"name": "Triangle", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2,
                                                                      "JOINTS_0": 3, "WEIGHTS_0": 4},
                                                       "indices": 5, "material": 0, "mode": 4}]}],
        "materials": [{"name": "Kit", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1], "metallicFactor": 0},
                       "doubleSided": True, "alphaMode": "MASK"}],
        "accessors": [accessor(0, "VEC3", 3, min=[0, 0, 0], max=[1, 1, 0]), accessor(1, "VEC3", 3), accessor(2, "VEC2", 3),
                      accessor(3, "VEC4", 3, 5123), accessor(4, "VEC4", 3), accessor(5, "SCALAR", 3, 5123),
                      accessor(6, "MAT4", 2), accessor(7, "SCALAR", 2, min=[0], max=[1]), accessor(8, "VEC4", 2)],
        "bufferViews": views,
        "animations": [{"name": "Wave", "extras": {"loop": True, "events": [{"time": 0.5, "call": "Kick"}]},
                        "samplers": [{"input": 7, "output": 8, "interpolation": "LINEAR"}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}],
        "extras": {"meshes": {"Triangle": {"kit": "home"}}},
    }
    if not binary:
        doc["buffers"] = [{"byteLength": len(data),
                           "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}]
        return json.dumps(doc, indent=1).encode()
    doc["buffers"] = [{"byteLength": len(data)}]
    text = json.dumps(doc).encode()
    text += b" " * (-len(text) % 4)
    data += b"\0" * (-len(data) % 4)
    chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(data), b"BIN\0") + data
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def model_seeds():
    write("model", "triangle.gltf", gltf_model(binary=False))
    write("model", "triangle.glb", gltf_model(binary=True))


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def truetype_font():
    """A TrueType font of three glyphs: none (.notdef), a square for 'A' and a composite of the
    square moved, for 'B'; a character map of two segments and a kerning pair."""
    square = struct.pack(">hhhhh", 1, 0, 0, 500, 700) + struct.pack(">H", 3) + struct.pack(">H", 0)
    square += bytes([1, 1, 1, 1])  # four points on the curve, coordinates as words
    square += struct.pack(">hhhh", 0, 500, 0, -500) + struct.pack(">hhhh", 0, 0, 700, 0)
    square += b"\0" * (-len(square) % 2)
    composite = struct.pack(">hhhhh", -1, 0, 0, 600, 700) + struct.pack(">HHhh", 0x0002 | 0x0001, 1, 100, 0)
    glyf = square + composite
    loca = struct.pack(">4H", 0, 0, len(square) // 2, len(glyf) // 2)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, 0, 600, 700,
                       0, 8, 2, 0, 0)
    hhea = struct.pack(">Ihhh", 0x00010000, 800, -200, 0) + struct.pack(">Hhhhhhhhhhhh", 600, 0, 0, 600, 1, 0, 0,
                                                                          0, 0, 0, 0, 0) + struct.pack(">H", 3)
    maxp = struct.pack(">IH", 0x00005000, 3)
    hmtx = struct.pack(">HhHhHh", 500, 0, 600, 0, 650, 0)
    # format 4: 'A'..'B' mapped by delta, then the closing 0xFFFF segment
    segments = [(ord("A"), ord("B"), 1 - ord("A")), (0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    subtable = struct.pack(">HHHHHHH", 4, 16 + 8 * count, 0, 2 * count, 4, 1, 0)
    subtable += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    subtable += b"".join(struct.pack(">H", s[0]) for s in segments)
    subtable += b"".join(struct.pack(">h", s[2]) for s in segments)
    subtable += b"\0\0" * count
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable
    kern = struct.pack(">HHHHHHHHHHHh", 0, 1, 0, 20, 0x0001, 1, 6, 0, 0, 1, 2, -50)
    name = struct.pack(">HHH", 0, 0, 6)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, 0, 0, 0, 0, 0, 0, 0)
    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx, b"kern": kern,
              b"loca": loca, b"maxp": maxp, b"name": name, b"post": post}
    tags = sorted(tables)
    directory = struct.pack(">IHHHH", 0x00010000, len(tags), 128, 3, len(tags) * 16 - 128)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return directory + body


def font_seeds():
    write("font", "three-glyphs.ttf", truetype_font())


if __name__ == "__main__":
    data_seeds()
    panel_seeds()
    script_seeds()
    stored_seeds()
    model_seeds()
    font_seeds()
