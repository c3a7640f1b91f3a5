#!/usr/bin/env python3
"""Writes the small hand-made seed files of the fuzz targets into
tests/fuzz/corpus/<target>/. Each seed is a valid (or nearly valid) file of
one variety the reader knows, so the fuzzer starts from every path through
it. The seeds are kept in the repository; run this again only to change them.
The content builder's files are added as further seeds by scripts/fuzz.sh
when a build holds them."""

import math
import os
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
SOURCE = os.path.dirname(os.path.dirname(HERE))


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- text files ---------------------------------------------------------------

def text_seeds():
    put("xml_reader", "jukebox.xml",
        "<SONG>\r\n\t<NAME>Menu Theme</NAME>\r\n\t<HEX>0</HEX>\r\n</SONG>\r\n"
        "<SONG>\r\n\t<NAME>Race One</NAME>\r\n\t<HEX>1A</HEX>\r\n</SONG>\r\n")
    put("xml_reader", "racedata.xml",
        "<RACE1>\n<TIME>6000</TIME><PAR>4500</PAR><WEASEL>3000</WEASEL>\n"
        "<GOLD>3500</GOLD><SILVER>4000</SILVER><BRONZE>5000</BRONZE>\n"
        "<CAM>1.5,20,-3</CAM>\n</RACE1>\n<ARENA2><TIME>9000</TIME></arena2>\n")
    put("xml_reader", "odd.xml",
        "junk <A>x<A>y</A>z</A> <B attr=\"1\">caf\xe9\x7f</B attr=\"1\"> <C>open to the end")

    put("line_reader", "scene.ase",
        "*3DSMAX_ASCIIEXPORT\t200\r\n*SCENE {\r\n\t*SCENE_FILENAME \"course.max\"\r\n}\r\n"
        "*GEOMOBJECT {\r\n\t*NODE_NAME \"Box01\"\r\n\t*MESH {\r\n"
        "\t\t*MESH_NUMVERTEX 3\r\n\t\t*MESH_VERTEX_LIST {\r\n"
        "\t\t\t*MESH_VERTEX    0\t-1.0000\t0.0000\t0.0000\r\n"
        "\t\t\t*MESH_VERTEX    1\t1.0000\t0.0000\t0.0000\r\n"
        "\t\t\t*MESH_VERTEX    2\t0.0000\t1.0000\t0.0000\r\n\t\t}\r\n\t}\r\n}\r\n")
    put("line_reader", "mixed_ends.txt", "one\rtwo\nthree\r\n\r\n\x01\x02  four\tfive  six\x80seven\n")

    put("settings_store", "settings.ini",
        "[SOFTWARE\\Quillvane\\Trundlebowl]\n"
        "Screen Width = dword:800\nScreen Height = dword:600\nFullscreen = binary:00\n"
        "Sound Volume = binary:0000803f\nMusic Volume = binary:0000003f\n"
        "KeyUp = dword:200\nMedals = binary:000102030405060708090a0b0c0d0e\n"
        "\n[Other Section]\nA = dword:-1\n")
    put("settings_store", "damaged.ini",
        "stray = dword:1\n[SOFTWARE\\Quillvane\\Trundlebowl\n[]\n"
        "[SOFTWARE\\Quillvane\\Trundlebowl]\r\n  A = binary:0\nA=binary:0A0b\n"
        " = dword:5\nB = dword:99999999999\nC = text:hello\n")

    put("http_reply", "ok.txt",
        "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<RESULT>OK</RESULT>")
    put("http_reply", "retry.txt",
        "HTTP/1.1 200 OK\r\nServer: test\r\nContent-Length: 21\r\n\r\n<RESULT>retry</RESULT>")
    put("http_reply", "error.txt",
        "HTTP/1.0 500 Internal Server Error\r\n\r\n<html><body>Oops</body></html>")


# --- the high-score table -----------------------------------------------------

def record(name, score):
    raw = name.encode("latin-1")[:255]
    return struct.pack("<i", score) + raw + b"\0" * (256 - len(raw))


def high_score_seeds():
    names = ["Bob", "Pip", "Nibbles", "Whisker", "Dash", "Biscuit", "Hazel", "Pepper", "Squeak", "Tumble"]
    table = b"".join(record(n, 100000 - i * 9000) for i, n in enumerate(names))
    put("high_scores", "hs.cfg", table)
    put("high_scores", "cut_short.cfg", record("Bob", 5000) + record("A" * 300, -7)[:40])


# --- sounds -------------------------------------------------------------------

def wav_bytes(channels, rate, bits, samples, extra_chunk=b""):
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + extra_chunk
    body += b"data" + struct.pack("<I", len(samples)) + bytes(samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wav(channels, rate, bits, frames, extra_chunk=b""):
    samples = bytearray()
    for i in range(frames):
        for c in range(channels):
            if bits == 8:
                samples.append((128 + (i * 37 + c * 50) % 100) & 0xFF)
            else:
                samples += struct.pack("<h", ((i * 1500 + c * 700) % 20000) - 10000)
    return wav_bytes(channels, rate, bits, samples, extra_chunk)


def sound_seeds():
    put("wav", "mono8.wav", wav(1, 22050, 8, 24))
    put("wav", "stereo16.wav", wav(2, 44100, 16, 16))
    info = b"LIST" + struct.pack("<I", 12) + b"INFOISFT" + struct.pack("<I", 0)
    put("wav", "list_chunk.wav", wav(1, 11025, 16, 10, info))
    # Ogg Vorbis from the Debian encoder (vorbis-tools), with a fixed stream
    # serial number so the same samples give the same file.
    for name, channels, rate, frames in (("tone.ogg", 1, 22050, 2000), ("chord.ogg", 2, 44100, 1500)):
        samples = bytearray()
        for i in range(frames):
            for c in range(channels):
                samples += struct.pack("<h", int(8000 * math.sin(2 * math.pi * (440 + 220 * c) * i / rate)))
        with tempfile.TemporaryDirectory() as tmp:
            src, out = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.ogg")
            with open(src, "wb") as f:
                f.write(wav_bytes(channels, rate, 16, bytes(samples)))
            subprocess.run(["oggenc", "-Q", "-q", "0", "-s", "1", "-o", out, src], check=True)
            with open(out, "rb") as f:
                put("ogg", name, f.read())


# --- images -------------------------------------------------------------------

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def pack_row(values, depth):
    if depth >= 8:
        out = bytearray()
        for v in values:
            out += v.to_bytes(depth // 8, "big")
        return bytes(out)
    out = bytearray()
    acc, n = 0, 0
    for v in values:
        acc = (acc << depth) | v
        n += depth
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


def png(width, height, color_type, depth, pixel, extra=b"", interlace=False):
    """pixel(x, y) gives the sample values of one pixel as a tuple."""
    def rows(xs, ys):
        raw = bytearray()
        for y in ys:
            values = [s for x in xs for s in pixel(x, y)]
            raw += b"\0" + pack_row(values, depth)
        return raw
    if interlace:
        raw = bytearray()
        for x0, y0, dx, dy in ADAM7:
            xs, ys = list(range(x0, width, dx)), list(range(y0, height, dy))
            if xs and ys:
                raw += rows(xs, ys)
    else:
        raw = rows(range(width), range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 1 if interlace else 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + extra +
            png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def bmp(width, height, bpp, pixel_bytes, header_size=40, palette=b"", compression=0,
        masks=b"", top_down=False):
    stride = (width * bpp + 31) // 32 * 4
    rows = bytearray()
    for row in range(height):
        line = pixel_bytes(row)
        rows += line + b"\0" * (stride - len(line))
    if header_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bpp)
    else:
        info = struct.pack("<IiiHHIIiiII", header_size, width, -height if top_down else height, 1, bpp,
                           compression, len(rows), 2835, 2835, len(palette) // 4, 0)
        info += masks
        # Version 1 headers keep their bit fields after the header.
        info += b"\0" * (header_size - len(info))
    offset = 14 + len(info) + len(palette)
    head = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    return head + info + palette + bytes(rows)


class Bits:
    def __init__(self):
        self.out, self.acc, self.n = bytearray(), 0, 0

    def put(self, text):
        for b in text:
            self.acc = (self.acc << 1) | (b == "1")
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc, self.n = 0, 0

    def flush(self):
        while self.n:
            self.put("1")
        data, self.out = bytes(self.out), bytearray()
        return data


def jpeg(width, height, components, restart=0):
    """A baseline JPEG whose blocks hold only DC steps: components is a list
    of (h, v) sampling factors; the first component is luma."""
    seg = lambda marker, body: b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
    out = b"\xff\xd8"
    out += seg(0xDB, b"\x00" + bytes([1] * 64))
    sof = struct.pack(">BHHB", 8, height, width, len(components))
    for i, (h, v) in enumerate(components):
        sof += bytes([i + 1, h << 4 | v, 0])
    out += seg(0xC0, sof)
    # Two symbols each: DC category 0 ("0") and 1 ("10"); AC end of block
    # ("0") and run 0 size 1 ("10"). No code may be all ones.
    counts = bytes([1, 1] + [0] * 14)
    out += seg(0xC4, b"\x00" + counts + b"\x00\x01")
    out += seg(0xC4, b"\x10" + counts + b"\x00\x01")
    if restart:
        out += seg(0xDD, struct.pack(">H", restart))
    sos = bytes([len(components)])
    for i in range(len(components)):
        sos += bytes([i + 1, 0x00])
    out += seg(0xDA, sos + b"\x00\x3f\x00")
    hmax = max(h for h, _ in components)
    vmax = max(v for _, v in components)
    if len(components) == 1:
        mcus, blocks = ((width + 7) // 8) * ((height + 7) // 8), 1
    else:
        mcus = ((width + 8 * hmax - 1) // (8 * hmax)) * ((height + 8 * vmax - 1) // (8 * vmax))
        blocks = sum(h * v for h, v in components)
    bits = Bits()
    scan = bytearray()
    for m in range(mcus):
        for b in range(blocks):
            bits.put("101" if (m + b) % 2 == 0 else "100")  # DC +1 or -1
            bits.put("0")  # end of block
        if restart and (m + 1) % restart == 0 and m + 1 < mcus:
            scan += bits.flush() + bytes([0xFF, 0xD0 + (m // restart) % 8])
    scan += bits.flush()
    return out + bytes(scan) + b"\xff\xd9"


def image_seeds():
    rgb = lambda x, y: ((x * 60) % 256, (y * 80) % 256, (x + y) * 30 % 256)
    put("png", "rgb.png", png(4, 3, 2, 8, rgb))
    put("png", "rgba.png", png(2, 2, 6, 8, lambda x, y: rgb(x, y) + (x * 255,)))
    plte = png_chunk(b"PLTE", bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255]))
    trns = png_chunk(b"tRNS", bytes([0, 128]))
    put("png", "palette_trns.png", png(5, 2, 3, 2, lambda x, y: ((x + y) % 4,), plte + trns))
    put("png", "gray1.png", png(9, 2, 0, 1, lambda x, y: ((x ^ y) & 1,)))
    put("png", "gray_alpha16.png", png(2, 2, 4, 16, lambda x, y: (x * 40000, y * 65535)))
    put("png", "interlaced.png", png(9, 9, 2, 8, rgb, interlace=True))

    put("bmp", "rgb24.bmp", bmp(3, 2, 24, lambda r: bytes(range(r * 9, r * 9 + 9))))
    gray = b"".join(bytes([i * 16, i * 16, i * 16, 0]) for i in range(16))
    put("bmp", "pal8.bmp", bmp(5, 2, 8, lambda r: bytes([(r + x) % 16 for x in range(5)]), palette=gray))
    put("bmp", "pal4.bmp", bmp(5, 3, 4, lambda r: bytes([0x12 + r, 0x34, 0x50]), palette=gray))
    put("bmp", "mono.bmp", bmp(10, 2, 1, lambda r: bytes([0xA5 ^ r, 0xC0]), palette=gray[:8]))
    put("bmp", "rgb555.bmp", bmp(3, 2, 16, lambda r: struct.pack("<HHH", 0x7C00, 0x03E0, 0x001F + r)))
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    put("bmp", "argb32_v5.bmp", bmp(2, 2, 32, lambda r: bytes([1, 2, 3, 128 * r, 4, 5, 6, 255]),
                                    header_size=124, compression=3, masks=masks, top_down=True))
    put("bmp", "rgb565_fields.bmp", bmp(2, 1, 16, lambda r: struct.pack("<HH", 0xF800, 0x07E0),
                                        compression=3, masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)))
    put("bmp", "os2.bmp", bmp(2, 2, 24, lambda r: bytes(6), header_size=12))

    put("jpeg", "gray.jpg", jpeg(8, 8, [(1, 1)]))
    put("jpeg", "color420.jpg", jpeg(16, 16, [(2, 2), (1, 1), (1, 1)]))
    put("jpeg", "restart.jpg", jpeg(24, 8, [(1, 1)], restart=1))
    put("jpeg", "odd_size.jpg", jpeg(13, 5, [(2, 1), (1, 1), (1, 1)]))

# --- meshes, worlds, collision, caches, fonts -----------------------------------

def i32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def text(name):
    """A stored text: length with the zero, the bytes, the zero; None: no text."""
    if name is None:
        return i32(0)
    raw = name.encode("latin-1") + b"\0"
    return i32(len(raw)) + raw


def vertex(x, y, z, u=0.0, v=0.0):
    return f32(x, y, z, 0.0, 1.0, 0.0, u, v)


def material(texture=None, stencil=0):
    out = f32(0.2, 0.2, 0.2, 1.0, 0.8, 0.7, 0.6, 1.0, 0.1, 0.1, 0.1, 1.0, 0.0, 0.0, 0.0, 1.0, 8.0)
    out += i32(stencil)
    return out + (i32(1) + text(texture) if texture else i32(0))


def mesh_file(groups):
    out = i32(len(groups))
    for name, texture, strips in groups:
        out += text(name) + f32(1.0, 2.0, 3.0) + material(texture)
        out += i32(len(strips))
        for n in strips:
            out += i32(n) + b"".join(vertex(k, k % 2, 0.5 * k, k / 4.0, 1.0) for k in range(n + 2))
    return out + f32(-1, -1, -1, 4, 4, 4)


def world_header(points, paths, lights, vertices):
    out = i32(len(points))
    for name, with_material in points:
        out += text(name) + f32(1, 2, 3, 0, 90, 0) + i32(1 if with_material else 0)
        if with_material:
            out += material("textures\\sign.png")
    out += i32(len(paths))
    for name, count in paths:
        out += text(name) + i32(count) + b"".join(f32(k * 10.0, 5.0, k * k * 1.0) for k in range(count))
    out += i32(len(lights))
    for kind in lights:
        out += i32(kind) + (f32(0, 100, 0, 0, 0, 0, 1, 1, 0.9) if kind == 0 else b"")
    out += f32(-50, -10, -50, 50, 10, 50)
    return out + i32(vertices) + b"".join(vertex(k * 3.0, 0.0, (k % 2) * 3.0) for k in range(vertices))


def world_leaf(parts):
    out = f32(-50, -10, -50, 50, 10, 50) + i32(0) + i32(len(parts))
    for name, strips in parts:
        out += text(name) + material() + i32(len(strips))
        for n, first in strips:
            out += i32(n, first)
    return out


def collision_leaf(parts):
    out = f32(-50, -10, -50, 50, 10, 50) + i32(0) + i32(len(parts))
    for name, triangles in parts:
        out += text(name) + i32(len(triangles))
        for t in triangles:
            out += f32(*t)
    return out


def cached_file(version, vertices, indices, faces):
    out = i32(0xBEEF) + f32(version) + i32(len(vertices)) + b"".join(vertices)
    out += i32(len(indices)) + b"".join(struct.pack("<H", i) for i in indices)
    return out + i32(*faces)


def ase_file():
    lines = [
        "*3DSMAX_ASCIIEXPORT\t200",
        "*MATERIAL_LIST {", "\t*MATERIAL_COUNT 1", "\t*MATERIAL 0 {",
        "\t\t*MATERIAL_NAME \"Red\"", "\t\t*MATERIAL_AMBIENT 0.1000\t0.2000\t0.3000",
        "\t\t*MATERIAL_DIFFUSE 0.9000\t0.1000\t0.1000", "\t\t*MATERIAL_SPECULAR 0.5000\t0.5000\t0.5000",
        "\t\t*MATERIAL_SHINE 0.2500", "\t\t*MATERIAL_SHINESTRENGTH 0.5000",
        "\t\t*MATERIAL_TRANSPARENCY 0.5000",
        "\t\t*MAP_DIFFUSE {", "\t\t\t*BITMAP \"textures\\red.png\"", "\t\t}", "\t}", "}",
        "*GEOMOBJECT {", "\t*NODE_NAME \"E:GOAL\"", "\t*NODE_TM {", "\t\t*TM_POS 10.0000\t20.0000\t30.0000", "\t}",
        "\t*MESH {", "\t\t*MESH_NUMVERTEX 4", "\t\t*MESH_NUMFACES 2", "\t\t*MESH_VERTEX_LIST {",
        "\t\t\t*MESH_VERTEX    0\t1.0000\t2.0000\t3.0000", "\t\t\t*MESH_VERTEX    1\t4.0000\t5.0000\t6.0000",
        "\t\t\t*MESH_VERTEX    2\t7.0000\t8.0000\t9.0000", "\t\t\t*MESH_VERTEX    3\t10.0000\t11.0000\t12.0000",
        "\t\t}", "\t\t*MESH_FACE_LIST {",
        "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0",
        "\t\t\t*MESH_FACE    1:    A:    2 B:    1 C:    3 AB:    1 BC:    1 CA:    0",
        "\t\t}", "\t\t*MESH_NUMTVERTEX 3", "\t\t*MESH_TVERTLIST {",
        "\t\t\t*MESH_TVERT 0\t0.2500\t0.7500\t0.0000", "\t\t\t*MESH_TVERT 1\t1.0000\t0.0000\t0.0000",
        "\t\t\t*MESH_TVERT 2\t0.0000\t1.0000\t0.0000", "\t\t}", "\t\t*MESH_NUMTVFACES 2", "\t\t*MESH_TFACELIST {",
        "\t\t\t*MESH_TFACE 0\t0\t1\t2", "\t\t\t*MESH_TFACE 1\t2\t1\t0", "\t\t}", "\t\t*MESH_NORMALS {",
        "\t\t\t*MESH_FACENORMAL 0\t0.0000\t0.0000\t1.0000",
        "\t\t\t\t*MESH_VERTEXNORMAL 0\t0.0000\t1.0000\t0.0000",
        "\t\t\t\t*MESH_VERTEXNORMAL 1\t1.0000\t0.0000\t0.0000",
        "\t\t\t\t*MESH_VERTEXNORMAL 2\t0.0000\t0.0000\t1.0000", "\t\t}", "\t}",
        "\t*MATERIAL_REF 0", "}",
    ]
    return "".join(l + "\r\n" for l in lines)


def font_file(pages, glyphs):
    out = i32(pages, len(glyphs))
    for ch, page, x, y, w, h, advance, dx, dy in glyphs:
        out += bytes([ch]) + i32(page) + f32(x, y, w, h) + i32(advance, dx, dy)
    return out


def geometry_seeds():
    put("mesh", "textured.mesh", mesh_file([("Box", "textures\\wood.png", [2, 1])]))
    put("mesh", "two_groups.mesh", mesh_file([(None, None, [1]), ("Lid", None, [])]))
    put("mesh", "empty.mesh", mesh_file([]))

    header = world_header([("START1", False), ("SIGN1", True)], [("PATH1", 3)], [0, 1], 8)
    two_leaves = f32(-50, -10, -50, 50, 10, 50) + i32(2)
    two_leaves += world_leaf([("E:GOAL", [(1, 0)]), ("N:GLASS", [(2, 2)])])
    two_leaves += world_leaf([(None, [(4, 1)]), ("T:WATER (NOSHADOW)", [])])
    put("mesh_world", "course.meshworld", header + two_leaves)
    put("mesh_world", "bare.meshworld", world_header([], [], [], 3) + world_leaf([("O:TOP", [(1, 0)])]))

    floor = [(-100, 0, -100, 100, 0, -100, -100, 0, 100), (100, 0, -100, 100, 0, 100, -100, 0, 100)]
    wall = [(50, 0, -50, 50, 100, -50, 50, 0, 50)]
    root = f32(-100, -10, -100, 100, 100, 100) + i32(2)
    root += collision_leaf([(None, floor), ("E:GOAL", wall)])
    root += collision_leaf([("N:BUMPER1", wall), ("(NOCOLLIDE)", floor[:1])])
    put("mesh_collision", "course.meshcollision", root)
    put("mesh_collision", "floor.meshcollision", collision_leaf([("", floor)]))

    verts = [vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 0, 1), vertex(1, 0, 1)]
    put("cached", "two_parts.cached", cached_file(1.0, verts, [0, 1, 2, 2, 1, 3], [0, 1]))
    put("cached", "one_part.cached", cached_file(2.5, verts[:3], [0, 1, 2, 0, 2, 1], [3, 3]))

    put("ase", "box.ase", ase_file())
    put("font_description", "font.description",
        font_file(2, [(32, 0, 0, 0, 0, 0, 6, 0, 0), (65, 0, 1, 1, 10, 14, 11, 0, 2),
                      (66, 1, 12, 1, 9, 14, 10, -1, 2), (255, 3, 0, 0, 4, 4, 5, 0, 0)]))
    put("font_description", "empty.description", font_file(0, []))


def tournament_save(race, difficulty, flags=(0, 0, 0), size=151):
    data = i32(race) + f32(1500.0) + i32(*range(1000, 1015)) + i32(*range(15)) + i32(3)
    data += bytes(flags) + i32(difficulty) + i32(6000) + f32(1234.5) + i32(2)
    return (data + bytes(max(0, size - len(data))))[:size]


def tournament_seeds():
    put("tournament_save", "race3.sav", tournament_save(3, 0))
    put("tournament_save", "mirrored.sav", tournament_save(14, 2, (1, 1, 1)))
    put("tournament_save", "short.sav", tournament_save(3, 1, size=150))


if __name__ == "__main__":
    text_seeds()
    high_score_seeds()
    sound_seeds()
    image_seeds()
    geometry_seeds()
    tournament_seeds()
